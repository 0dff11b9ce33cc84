/*
 * Renders a date or a time of day as stamp text, either in a fixed default form or by a format
 * string. A Renderer walks the format left to right. It replaces each token found through the
 * longest-first token table with a field of the value and copies any other character. Time tokens
 * read the time and date tokens the date; date tokens give nothing when only a time is rendered.
 * The era name and era year come from ICU's Japanese calendar, opened once per thread and asked at
 * most once per rendering.
 */
#include "tools/StampFormat.h"

#include <QStringView>

#include <unicode/ucal.h>
#include <unicode/udat.h>

#include <memory>
#include <optional>

namespace {

// The fixed Japanese locale values.
constexpr QChar kDateSeparator = u'/';
constexpr QChar kTimeSeparator = u':';
constexpr QStringView kMorning = u"午前";
constexpr QStringView kAfternoon = u"午後";
constexpr QStringView kFirstEraYear = u"元";
constexpr QStringView kNoEra = u"西暦";
// Indexed by dayOfWeek() % 7, so Sunday is 0 and Saturday 6.
constexpr QStringView kWeekdayEnglish[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr QStringView kWeekdayShort[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
constexpr QStringView kWeekdayLong[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                        u"木曜日", u"金曜日", u"土曜日"};

enum class Token {
    Year4,
    Year2,
    Month,
    Day,
    WeekdayEnglish,
    WeekdayShort,
    WeekdayLong,
    EraName,
    EraYear,
    Hour,
    Minute,
    Minute2,
    Second2,
    MorningAfternoon,
    AmPm,
    DateSeparator,
    TimeSeparator
};

// Longest first, so the first entry that matches at a position is the longest token there.
constexpr struct {
    QStringView text;
    Token token;
} kTokens[] = {
    {u"AM/PM", Token::AmPm},
    {u"yyyy", Token::Year4},
    {u"aaaa", Token::WeekdayLong},
    {u"AMPM", Token::MorningAfternoon},
    {u"ddd", Token::WeekdayEnglish},
    {u"aaa", Token::WeekdayShort},
    {u"ggg", Token::EraName},
    {u"yy", Token::Year2},
    {u"nn", Token::Minute2},
    {u"ss", Token::Second2},
    {u"m", Token::Month},
    {u"d", Token::Day},
    {u"e", Token::EraYear},
    {u"h", Token::Hour},
    {u"n", Token::Minute},
    {u"/", Token::DateSeparator},
    {u":", Token::TimeSeparator},
};

struct Era {
    QString name;
    int year;
};

// ICU's Japanese calendar and an era-name formatter, both in UTC so that the machine's time zone
// plays no part. Opened once per thread; null members when ICU could not open them.
class JapaneseCalendar {
public:
    JapaneseCalendar() {
        static constexpr char locale[] = "ja_JP@calendar=japanese";
        UErrorCode status = U_ZERO_ERROR;
        calendar_.reset(ucal_open(u"UTC", -1, locale, UCAL_DEFAULT, &status));
        // On failure the member stays null, which makes every later era lookup return nothing.
        if (U_FAILURE(status))
            calendar_.reset();
        else // a date beyond ICU's range fails instead of being clamped to its last day
            ucal_setAttribute(calendar_.get(), UCAL_LENIENT, 0);
        // ICU calls do nothing when given a status that already holds a failure, so it is cleared
        // before the second open.
        status = U_ZERO_ERROR;
        eraFormat_.reset(
            udat_open(UDAT_PATTERN, UDAT_PATTERN, locale, u"UTC", -1, u"GGGG", -1, &status));
        if (U_FAILURE(status))
            eraFormat_.reset();
        // The era in force in 1900 is 明治; any era before it is a pre-modern one.
        if (const auto meiji = eraIndexAndYear(QDate(1900, 1, 1)))
            meijiEra_ = meiji->first;
    }

    // The era in force on the date and the year within it; nothing before 明治 or on failure.
    std::optional<Era> eraOf(const QDate& date) const {
        const auto eraAndYear = eraIndexAndYear(date);
        // An era index below that of the 1900 era is treated as earlier and gives no era.
        if (!eraAndYear || !meijiEra_ || eraAndYear->first < *meijiEra_)
            return std::nullopt;
        UChar name[64];
        UErrorCode status = U_ZERO_ERROR;
        // A name longer than the 64-unit buffer makes udat_format report an overflow, which ends
        // in no era.
        const int length = udat_format(eraFormat_.get(), noonUtc(date), name, 64, nullptr, &status);
        if (U_FAILURE(status) || length <= 0)
            return std::nullopt;
        return Era{QString::fromUtf16(name, length), eraAndYear->second};
    }

private:
    struct CalendarCloser {
        void operator()(UCalendar* c) const { ucal_close(c); }
    };
    struct FormatCloser {
        void operator()(UDateFormat* f) const { udat_close(f); }
    };

    // Noon of the date in UTC, in ICU's milliseconds since 1970-01-01.
    static UDate noonUtc(const QDate& date) {
        constexpr qint64 unixEpochJulianDay = 2440588;
        constexpr double msPerDay = 86400000.0;
        // 2440588 is the Julian day of 1970-01-01, so 1970-01-02 gives 86400000 + 43200000 =
        // 129600000 ms; noon keeps the instant well inside the day.
        return double(date.toJulianDay() - unixEpochJulianDay) * msPerDay + msPerDay / 2;
    }

    std::optional<std::pair<int, int>> eraIndexAndYear(const QDate& date) const {
        if (!calendar_ || !eraFormat_)
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        // One status is shared by the three calls, so a failure in any of them shows up in the
        // single check below.
        ucal_setMillis(calendar_.get(), noonUtc(date), &status);
        const int era = ucal_get(calendar_.get(), UCAL_ERA, &status);
        const int year = ucal_get(calendar_.get(), UCAL_YEAR, &status);
        if (U_FAILURE(status))
            return std::nullopt;
        return std::pair{era, year};
    }

    std::unique_ptr<UCalendar, CalendarCloser> calendar_;
    std::unique_ptr<UDateFormat, FormatCloser> eraFormat_;
    std::optional<int> meijiEra_;
};

QString padded(qint64 number, int width) {
    // The sign goes in front of the zeros: -5 at width 4 gives "-0005". Wider numbers are not cut,
    // so 12345 stays 12345.
    const QString digits = QString::number(qAbs(number)).rightJustified(width, u'0');
    return number < 0 ? u'-' + digits : digits;
}

// Renders a format for a value that has a date (or not) and a time of day.
class Renderer {
public:
    Renderer(std::optional<QDate> date, QTime time)
        : date_(date)
        , time_(time) {}

    QString render(QStringView format) {
        // The marker may stand anywhere in the format, even after h. With it, 13 gives 1, and 0
        // and 12 give 12.
        twelveHour_ = format.contains(u"AMPM") || format.contains(u"AM/PM");
        QString out;
        const QStringView rest = format;
        qsizetype pos = 0;
        while (pos < rest.size()) {
            const QStringView here = rest.mid(pos);
            bool matched = false;
            for (const auto& [text, token] : kTokens) {
                if (here.startsWith(text)) {
                    out += renderToken(token);
                    pos += text.size();
                    matched = true;
                    break;
                }
            }
            // A character that starts no token is copied as is, e.g. 年 in "yyyy年m月d日".
            if (!matched)
                out += rest[pos++];
        }
        return out;
    }

private:
    QString renderToken(Token token) {
        switch (token) {
        case Token::Hour: {
            const int hour = time_.hour();
            if (!twelveHour_)
                return QString::number(hour);
            return QString::number(hour % 12 == 0 ? 12 : hour % 12);
        }
        case Token::Minute:
            return QString::number(time_.minute());
        case Token::Minute2:
            return padded(time_.minute(), 2);
        case Token::Second2:
            return padded(time_.second(), 2);
        case Token::MorningAfternoon:
            return (time_.hour() < 12 ? kMorning : kAfternoon).toString();
        case Token::AmPm:
            return time_.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        case Token::DateSeparator:
            return kDateSeparator;
        case Token::TimeSeparator:
            return kTimeSeparator;
        // Separators render even without a date, so a time rendered with "yyyy/m/d" gives "//".
        default:
            return date_ ? renderDateToken(token, *date_) : QString();
        }
    }

    QString renderDateToken(Token token, const QDate& date) {
        const int weekday = date.dayOfWeek() % 7; // 0 is Sunday
        switch (token) {
        case Token::Year4:
            return padded(date.year(), 4);
        case Token::Year2:
            // The absolute year modulo 100, so 2004 gives "04" and year 5 gives "05".
            return padded(qAbs(qint64(date.year())) % 100, 2);
        case Token::Month:
            return QString::number(date.month());
        case Token::Day:
            return QString::number(date.day());
        case Token::WeekdayEnglish:
            return kWeekdayEnglish[weekday].toString();
        case Token::WeekdayShort:
            return kWeekdayShort[weekday].toString();
        case Token::WeekdayLong:
            return kWeekdayLong[weekday].toString();
        case Token::EraName:
            // Without an era, as before the 1900 era or when ICU failed, ggg gives 西暦 and e gives
            // the Gregorian year.
            return era() ? era()->name : kNoEra.toString();
        case Token::EraYear:
            if (!era())
                return QString::number(date.year());
            // The first year of an era is written 元, not 1.
            return era()->year == 1 ? kFirstEraYear.toString() : QString::number(era()->year);
        default:
            return QString();
        }
    }

    // The era of the date, looked up once per rendering and only when a format asks for it.
    const std::optional<Era>& era() {
        if (!eraLooked_) {
            // One per thread: eraIndexAndYear moves the shared UCalendar to the date, so one
            // instance used by two threads at once would mix their dates.
            static thread_local const JapaneseCalendar calendar;
            // era() is reached only from renderDateToken, which runs only when date_ holds a date.
            era_ = calendar.eraOf(*date_);
            eraLooked_ = true;
        }
        return era_;
    }

    std::optional<QDate> date_;
    QTime time_;
    // Set at the start of each render from the format.
    bool twelveHour_ = false;
    // Never reset; FormatStamp makes a new Renderer for each call, so each rendering looks up the
    // era at most once.
    bool eraLooked_ = false;
    std::optional<Era> era_;
};

} // namespace

QString FormatStamp(const QDate& value, const QString& format) {
    if (!value.isValid())
        return QString();
    // The default date form pads month and day: 12 June 2004 gives "2004/06/12".
    if (format.isEmpty())
        return padded(value.year(), 4) + kDateSeparator + padded(value.month(), 2) +
               kDateSeparator + padded(value.day(), 2);
    // The date goes with midnight, so time tokens in a date format render zeros: "h:nn" gives
    // "0:00".
    return Renderer(value, QTime(0, 0)).render(format);
}

QString FormatStamp(const QTime& value, const QString& format) {
    if (!value.isValid())
        return QString();
    // The default time form leaves the hour unpadded: 09:05:07 gives "9:05:07".
    if (format.isEmpty())
        return QString::number(value.hour()) + kTimeSeparator + padded(value.minute(), 2) +
               kTimeSeparator + padded(value.second(), 2);
    return Renderer(std::nullopt, value).render(format);
}
