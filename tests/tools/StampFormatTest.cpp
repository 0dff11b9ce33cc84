#include "tools/StampFormat.h"
#include "tests/support/QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

// Failures show the strings, not their bytes.
namespace {

struct DateRow {
    const char* format;
    const char* on20040612;
    const char* on20250309;
};

TEST(StampFormat, dateListRendersBothExampleDates) {
    const DateRow rows[] = {
        {"yy/m/d", "04/6/12", "25/3/9"},
        {"yy/m/d ddd", "04/6/12 Sat", "25/3/9 Sun"},
        {"yyyy/m/d", "2004/6/12", "2025/3/9"},
        {"yyyy/m/d ddd", "2004/6/12 Sat", "2025/3/9 Sun"},
        {"yyyy年m月d日", "2004年6月12日", "2025年3月9日"},
        {"ggge年m月d日", "平成16年6月12日", "令和7年3月9日"},
        {"ggge年m月d日 (aaa)", "平成16年6月12日 (土)", "令和7年3月9日 (日)"},
        {"ggge年m月d日 aaaa", "平成16年6月12日 土曜日", "令和7年3月9日 日曜日"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        const QString format = QString::fromUtf8(row.format);
        EXPECT_EQ(FormatStamp(QDate(2004, 6, 12), format), QString::fromUtf8(row.on20040612));
        EXPECT_EQ(FormatStamp(QDate(2025, 3, 9), format), QString::fromUtf8(row.on20250309));
    }
}

struct TimeRow {
    const char* format;
    const char* at090507;
    const char* at130507;
    const char* at000507;
    const char* at120507;
};

TEST(StampFormat, timeListRendersTheFourExampleTimes) {
    const TimeRow rows[] = {
        {"h:n", "9:5", "13:5", "0:5", "12:5"},
        {"h:n:ss", "9:5:07", "13:5:07", "0:5:07", "12:5:07"},
        {"h時nn分", "9時05分", "13時05分", "0時05分", "12時05分"},
        {"h時nn分ss秒", "9時05分07秒", "13時05分07秒", "0時05分07秒", "12時05分07秒"},
        {"AMPM h:nn", "午前 9:05", "午後 1:05", "午前 12:05", "午後 12:05"},
        {"AMPM h時nn分", "午前 9時05分", "午後 1時05分", "午前 12時05分", "午後 12時05分"},
        {"AM/PM h:nn", "AM 9:05", "PM 1:05", "AM 12:05", "PM 12:05"},
        {"AM/PM h時nn分", "AM 9時05分", "PM 1時05分", "AM 12時05分", "PM 12時05分"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        const QString format = QString::fromUtf8(row.format);
        EXPECT_EQ(FormatStamp(QTime(9, 5, 7), format), QString::fromUtf8(row.at090507));
        EXPECT_EQ(FormatStamp(QTime(13, 5, 7), format), QString::fromUtf8(row.at130507));
        EXPECT_EQ(FormatStamp(QTime(0, 5, 7), format), QString::fromUtf8(row.at000507));
        EXPECT_EQ(FormatStamp(QTime(12, 5, 7), format), QString::fromUtf8(row.at120507));
    }
}

TEST(StampFormat, emptyFormatGivesShortDateAndLongTime) {
    EXPECT_EQ(FormatStamp(QDate(2004, 6, 12), QString()), "2004/06/12");
    EXPECT_EQ(FormatStamp(QDate(2025, 3, 9), QString()), "2025/03/09");
    EXPECT_EQ(FormatStamp(QTime(9, 5, 7), QString()), "9:05:07");
    EXPECT_EQ(FormatStamp(QTime(0, 0, 0), QString()), "0:00:00");
    EXPECT_EQ(FormatStamp(QTime(23, 59, 59), QString()), "23:59:59");
}

struct EraRow {
    QDate date;
    const char* rendered; // with "ggge年m月d日"
};

TEST(StampFormat, erasChangeOnTheirFirstDayWhichIsYear元) {
    const EraRow rows[] = {
        {QDate(1868, 9, 8), "明治元年9月8日"},     {QDate(1869, 1, 1), "明治2年1月1日"},
        {QDate(1912, 7, 29), "明治45年7月29日"},   {QDate(1912, 7, 30), "大正元年7月30日"},
        {QDate(1912, 12, 31), "大正元年12月31日"}, {QDate(1913, 1, 1), "大正2年1月1日"},
        {QDate(1926, 12, 24), "大正15年12月24日"}, {QDate(1926, 12, 25), "昭和元年12月25日"},
        {QDate(1989, 1, 7), "昭和64年1月7日"},     {QDate(1989, 1, 8), "平成元年1月8日"},
        {QDate(1990, 1, 1), "平成2年1月1日"},      {QDate(2019, 4, 30), "平成31年4月30日"},
        {QDate(2019, 5, 1), "令和元年5月1日"},     {QDate(2019, 12, 31), "令和元年12月31日"},
        {QDate(2020, 1, 1), "令和2年1月1日"},      {QDate(2110, 1, 1), "令和92年1月1日"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FormatStamp(row.date, QString::fromUtf8("ggge年m月d日")),
                  QString::fromUtf8(row.rendered));
    }
}

TEST(StampFormat, datesWithoutAModernEraAreWrittenAsGregorianYearsOf西暦) {
    const EraRow rows[] = {
        {QDate(1868, 9, 7), "西暦1868年9月7日"},
        {QDate(1867, 5, 1), "西暦1867年5月1日"},
        {QDate(645, 7, 20), "西暦645年7月20日"},
        {QDate(1, 1, 1), "西暦1年1月1日"},
        // Beyond ICU's range: not clamped to ICU's last day, which would give a wrong 令和 year.
        {QDate(2147483647, 12, 31), "西暦2147483647年12月31日"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FormatStamp(row.date, QString::fromUtf8("ggge年m月d日")),
                  QString::fromUtf8(row.rendered));
    }
}

struct FormatRow {
    const char* format;
    const char* rendered;
};

TEST(StampFormat, longestTokenWinsAndOtherCharactersAreLiterals) {
    // 2009-01-05 is a Monday in 平成21; "yy" keeps the leading zero of 09.
    const QDate date(2009, 1, 5);
    const FormatRow rows[] = {
        {"yy", "09"},       {"yyy", "09y"},        {"yyyyy", "2009y"},
        {"mm/dd", "11/55"}, {"dddd", "Mon5"},      {"aaaaa", "月曜日a"},
        {"aa", "aa"},       {"gg ggg", "gg 平成"}, {"[Y-M-D] x", "[Y-M-D] x"},
        {"AM/P", "AM/P"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(FormatStamp(date, QString::fromUtf8(row.format)),
                  QString::fromUtf8(row.rendered));
    }
    EXPECT_EQ(FormatStamp(QTime(9, 5, 7), "nnn sss"), "055 07s");
    EXPECT_EQ(FormatStamp(QTime(9, 5, 7), "AMAM/PM"), "AMAM");
}

TEST(StampFormat, yearDigitsArePaddedAndCutAsTheTokensSay) {
    EXPECT_EQ(FormatStamp(QDate(2000, 1, 1), "yy yyyy"), "00 2000");
    EXPECT_EQ(FormatStamp(QDate(905, 1, 1), "yy yyyy"), "05 0905");
    EXPECT_EQ(FormatStamp(QDate(12345, 1, 1), "yy yyyy"), "45 12345");
    EXPECT_EQ(FormatStamp(QDate(-2147483648, 1, 1), "yy yyyy"), "48 -2147483648");
}

struct ClockRow {
    QTime time;
    const char* rendered; // with "h AMPM AM/PM"
};

TEST(StampFormat, twelveHourClockWhenTheFormatHoldsAMPMAnywhere) {
    const ClockRow rows[] = {
        {QTime(0, 0, 0), "12 午前 AM"},  {QTime(0, 59, 59), "12 午前 AM"},
        {QTime(1, 0, 0), "1 午前 AM"},   {QTime(11, 59, 59), "11 午前 AM"},
        {QTime(12, 0, 0), "12 午後 PM"}, {QTime(12, 59, 59), "12 午後 PM"},
        {QTime(13, 0, 0), "1 午後 PM"},  {QTime(23, 59, 59), "11 午後 PM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time.toString().toStdString());
        EXPECT_EQ(FormatStamp(row.time, "h AMPM AM/PM"), QString::fromUtf8(row.rendered));
    }
    // Where the designator stands does not matter; without one the clock has 24 hours.
    EXPECT_EQ(FormatStamp(QTime(13, 5, 7), "h:nn AMPM"), QString::fromUtf8("1:05 午後"));
    EXPECT_EQ(FormatStamp(QTime(0, 5, 7), "h:nn (AM/PM)"), "12:05 (AM)");
    EXPECT_EQ(FormatStamp(QTime(0, 5, 7), "h:nn AM PM"), "0:05 AM PM");
}

TEST(StampFormat, eachValueRendersOnlyWhatItHolds) {
    // A date is the start of its day; a time has no date, so date tokens give nothing.
    EXPECT_EQ(FormatStamp(QDate(2004, 6, 12), "yyyy/m/d h:nn:ss AMPM"),
              QString::fromUtf8("2004/6/12 12:00:00 午前"));
    EXPECT_EQ(FormatStamp(QTime(9, 5, 7), "yyyy/m/d ggge h:nn"), "//  9:05");
    EXPECT_EQ(FormatStamp(QDate(), "yyyy"), "");
    EXPECT_EQ(FormatStamp(QTime(), "h:nn"), "");
    EXPECT_EQ(FormatStamp(QDate(), QString()), "");
    EXPECT_EQ(FormatStamp(QTime(), QString()), "");
}

// Sets the process's locale and time zone far from Japan for the life of the object.
class ForeignMachine {
public:
    ForeignMachine()
        : savedLocale_(QLocale()) {
        if (const char* tz = std::getenv("TZ"))
            savedTz_ = tz;
        setenv("TZ", "Pacific/Kiritimati", 1); // UTC+14: noon UTC is already tomorrow there
        tzset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~ForeignMachine() {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        QLocale::setDefault(savedLocale_);
    }

private:
    QLocale savedLocale_;
    std::optional<std::string> savedTz_;
};

TEST(StampFormat, ignoresTheMachineLocaleAndTimeZone) {
    const ForeignMachine machine;
    EXPECT_EQ(FormatStamp(QDate(2019, 4, 30), QString::fromUtf8("ggge年m月d日 ddd aaaa")),
              QString::fromUtf8("平成31年4月30日 Tue 火曜日"));
    EXPECT_EQ(FormatStamp(QDate(2019, 5, 1), QString::fromUtf8("ggge年m月d日 ddd aaa")),
              QString::fromUtf8("令和元年5月1日 Wed 水"));
    EXPECT_EQ(FormatStamp(QDate(2004, 6, 12), QString()), "2004/06/12");
    EXPECT_EQ(FormatStamp(QTime(13, 5, 7), QString()), "13:05:07");
    EXPECT_EQ(FormatStamp(QTime(13, 5, 7), "AMPM h:nn"), QString::fromUtf8("午後 1:05"));
}

} // namespace
