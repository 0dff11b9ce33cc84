#include "editor/formats/TextCodec.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <ostream>

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << "\" [";
    for (const QChar c : text)
        *os << ' ' << QByteArray::number(c.unicode(), 16).toStdString();
    *os << " ]";
}

static void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '[' << bytes.toHex(' ').toStdString() << ']';
}

namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

QString unit(char16_t c) {
    return QString(QChar(c));
}

constexpr char16_t FFFD = 0xFFFD;

// Characters that read and write as the same bytes. The first rows are where code page 932 reads a
// byte pair differently from strict Shift_JIS.
struct RoundTrip {
    const char* name;
    const char* bytes;
    char16_t character;
};
constexpr RoundTrip roundTrips[] = {
    {"～ FULLWIDTH TILDE at 8160 (not WAVE DASH)", "8160", 0xFF5E},
    {"－ FULLWIDTH HYPHEN-MINUS at 817C (not MINUS SIGN)", "817c", 0xFF0D},
    {"∥ PARALLEL TO at 8161 (not DOUBLE VERTICAL LINE)", "8161", 0x2225},
    {"￢ FULLWIDTH NOT SIGN at 81CA (not NOT SIGN)", "81ca", 0xFFE2},
    {"￠ FULLWIDTH CENT SIGN at 8191", "8191", 0xFFE0},
    {"￡ FULLWIDTH POUND SIGN at 8192", "8192", 0xFFE1},
    {"＼ FULLWIDTH REVERSE SOLIDUS at 815F", "815f", 0xFF3C},
    {"① NEC row 13 at 8740", "8740", 0x2460},
    {"㈱ NEC row 13 at 878A", "878a", 0x3231},
    {"№ NEC row 13 at 8782", "8782", 0x2116},
    {"Ⅰ NEC row 13 at 8754", "8754", 0x2160},
    {"髙 IBM extension at FBFC", "fbfc", 0x9AD9},
    {"ⅰ IBM extension at FA40", "fa40", 0x2170},
    {"＇ IBM extension at FA56", "fa56", 0xFF07},
    {"∵ JIS X 0208 at 81E6", "81e6", 0x2235},
    {"≒ JIS X 0208 at 81E0", "81e0", 0x2252},
    {"あ at 82A0", "82a0", 0x3042},
    {"漢 at 8ABF", "8abf", 0x6F22},
    {"熙 last JIS X 0208 kanji at EAA4", "eaa4", 0x7199},
    {"ｱ half-width katakana at B1", "b1", 0xFF71},
    {"｡ first half-width byte A1", "a1", 0xFF61},
    {"ﾟ last half-width byte DF", "df", 0xFF9F},
    {"\\ is REVERSE SOLIDUS at 5C", "5c", 0x005C},
    {"~ is TILDE at 7E", "7e", 0x007E},
    {"first user-defined code F040 is U+E000", "f040", 0xE000},
    {"last user-defined code F9FC is U+E757", "f9fc", 0xE757},
};

TEST(TextCodec, charactersReadAndWriteAsTheSameBytes) {
    for (const RoundTrip& row : roundTrips) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeCp932(hex(row.bytes)), unit(row.character));
        int lost = -1;
        EXPECT_EQ(EncodeCp932(unit(row.character), &lost), hex(row.bytes));
        EXPECT_EQ(lost, 0);
    }
}

// Byte pairs that code page 932 holds twice (NEC row 13, the NEC-selected and the IBM extensions)
// read as one character, which is written as the code Windows writes for it.
struct Duplicate {
    const char* name;
    const char* bytes;
    char16_t character;
    const char* written;
};
constexpr Duplicate duplicates[] = {
    {"㈱ IBM extension FA58 is written at NEC 878A", "fa58", 0x3231, "878a"},
    {"髙 NEC-selected EEE0 is written at IBM FBFC", "eee0", 0x9AD9, "fbfc"},
    {"ⅰ NEC-selected EEEF is written at IBM FA40", "eeef", 0x2170, "fa40"},
    {"￢ NEC-selected EEF9 is written at JIS 81CA", "eef9", 0xFFE2, "81ca"},
    {"￢ IBM extension FA54 is written at JIS 81CA", "fa54", 0xFFE2, "81ca"},
    {"∵ IBM extension FA5B is written at JIS 81E6", "fa5b", 0x2235, "81e6"},
    {"∵ NEC row 13 879A is written at JIS 81E6", "879a", 0x2235, "81e6"},
    {"≒ NEC row 13 8790 is written at JIS 81E0", "8790", 0x2252, "81e0"},
    {"Ⅰ IBM extension FA4A is written at NEC 8754", "fa4a", 0x2160, "8754"},
};

TEST(TextCodec, duplicateCodesReadAsOneCharacterWrittenAtItsPreferredCode) {
    for (const Duplicate& row : duplicates) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeCp932(hex(row.bytes)), unit(row.character));
        EXPECT_EQ(EncodeCp932(unit(row.character)), hex(row.written));
    }
}

// Strict Shift_JIS reads these characters where code page 932 reads the ones above: they are
// written at those bytes, not lost, and read back as the code page 932 characters.
struct JisReading {
    const char* name;
    char16_t character;
    const char* bytes;
    char16_t readBack;
};
constexpr JisReading jisReadings[] = {
    {"〜 WAVE DASH", 0x301C, "8160", 0xFF5E},
    {"− MINUS SIGN", 0x2212, "817c", 0xFF0D},
    {"‖ DOUBLE VERTICAL LINE", 0x2016, "8161", 0x2225},
    {"¬ NOT SIGN", 0x00AC, "81ca", 0xFFE2},
    {"¢ CENT SIGN", 0x00A2, "8191", 0xFFE0},
    {"£ POUND SIGN", 0x00A3, "8192", 0xFFE1},
    {"¥ YEN SIGN", 0x00A5, "5c", 0x005C},
    {"‾ OVERLINE", 0x203E, "7e", 0x007E},
};

TEST(TextCodec, strictShiftJisCharactersAreWrittenAtTheirBytes) {
    for (const JisReading& row : jisReadings) {
        SCOPED_TRACE(row.name);
        int lost = -1;
        const QByteArray bytes = EncodeCp932(unit(row.character), &lost);
        EXPECT_EQ(bytes, hex(row.bytes));
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(DecodeCp932(bytes), unit(row.readBack));
    }
}

// Every byte pair, whatever it holds: a valid one reads as one character that writes back to
// bytes reading as the same character; an invalid one reads as U+FFFD, followed by its second byte
// when that byte is ASCII.
TEST(TextCodec, everyBytePairDecodesAndValidOnesWriteBack) {
    int twoByteCharacters = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            QByteArray bytes;
            bytes.append(char(first)).append(char(second));
            const QString text = DecodeCp932(bytes);
            ASSERT_GE(text.size(), 1);
            ASSERT_LE(text.size(), 2);
            if (text.size() != 1 || text[0] == QChar(FFFD))
                continue;
            ++twoByteCharacters;
            int lost = -1;
            const QByteArray written = EncodeCp932(text, &lost);
            ASSERT_EQ(lost, 0) << bytes.toHex().constData();
            ASSERT_EQ(DecodeCp932(written), text) << bytes.toHex().constData();
        }
    }
    // 6879 JIS X 0208 characters, 83 of NEC row 13, 374 NEC-selected and 388 IBM extensions, and
    // 1880 user-defined codes.
    EXPECT_EQ(twoByteCharacters, 6879 + 83 + 374 + 388 + 1880);
}

// Every BMP character that is written without loss reads back as itself, apart from the strict
// Shift_JIS readings above.
TEST(TextCodec, everyCharacterWrittenWithoutLossReadsBack) {
    int kept = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text = unit(char16_t(c));
        int lost = -1;
        const QByteArray bytes = EncodeCp932(text, &lost);
        if (lost == 1) {
            ASSERT_EQ(bytes, QByteArray("?"));
            continue;
        }
        ASSERT_EQ(lost, 0);
        ++kept;
        bool jis = false;
        for (const JisReading& row : jisReadings)
            jis = jis || row.character == c;
        if (!jis) {
            ASSERT_EQ(DecodeCp932(bytes), text) << "U+" << std::hex << unsigned(c);
        }
    }
    EXPECT_GT(kept, 9000);
}

struct Malformed {
    const char* name;
    const char* bytes;
    QString text;
};

TEST(TextCodec, invalidBytesDecodeToReplacementCharacters) {
    const QString r = unit(FFFD);
    const Malformed rows[] = {
        {"empty input", "", QString()},
        {"lone lead byte at the end", "61 82", "a" + r},
        {"lead byte alone", "e0", r},
        {"lead byte at the end after a pair", "82a0 82", QStringLiteral("あ") + r},
        {"lead byte before CR LF keeps the line break", "82 0d0a", r + "\r\n"},
        {"lead byte before a space keeps the space", "81 20", r + " "},
        {"lead byte before DEL keeps DEL", "81 7f", r + unit(0x7F)},
        {"lead byte before NUL keeps NUL", "81 00", r + unit(0)},
        {"unassigned pair with ASCII second byte keeps it", "85 40", r + "@"},
        {"unassigned pair with high second byte is one character", "85 90", r},
        {"unassigned pair whose second byte is a lead byte takes it", "85 82 a0", r + r},
        {"unassigned pair before a pair", "8590 82a0", r + QStringLiteral("あ")},
        {"lead byte before FD takes it", "81 fd", r},
        {"80 is not a character", "80", r},
        {"A0 is not a character", "a0", r},
        {"FD FE FF are not characters", "fdfeff", r + r + r},
        {"ASCII around a bad byte", "61 80 62", "a" + r + "b"},
        {"half-width katakana after a bad byte", "ff b1", r + QStringLiteral("ｱ")},
    };
    for (const Malformed& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeCp932(hex(row.bytes)), row.text);
    }
}

// Bytes of no text at all (a binary file opened as text) decode; written back, each U+FFFD
// becomes one counted "?" and everything else reads back as it was.
TEST(TextCodec, randomBytesDecodeAndWriteBackWithEachReplacementCounted) {
    QRandomGenerator random(932);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(1 + int(random.bounded(50000)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString text = DecodeCp932(bytes);
        ASSERT_LE(text.size(), bytes.size());
        int lost = -1;
        const QByteArray written = EncodeCp932(text, &lost);
        EXPECT_EQ(lost, text.count(QChar(FFFD)));
        QString expected = text;
        expected.replace(QChar(FFFD), QLatin1Char('?'));
        EXPECT_EQ(DecodeCp932(written), expected);
    }
}

TEST(TextCodec, charactersCodePage932CannotHoldAreWrittenAsOneCountedQuestionMarkEach) {
    const QString yoshi = QString::fromUcs4(U"\U00020BB7"); // 𠮷, a surrogate pair
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString high(QChar(char16_t(0xD842)));
    const QString low(QChar(char16_t(0xDFB7)));
    const struct {
        const char* name;
        QString text;
        QByteArray bytes;
        int lost;
    } rows[] = {
        {"𠮷 is one character", yoshi, "?", 1},
        {"emoji", emoji, "?", 1},
        {"♥", QStringLiteral("♥"), "?", 1},
        {"U+FFFD itself", unit(FFFD), "?", 1},
        {"é", QStringLiteral("é"), "?", 1},
        {"mixed with text", "a" + yoshi + QStringLiteral("あ") + emoji + "b",
         QByteArray("a?") + hex("82a0") + "?b", 2},
        {"two pairs in a row", yoshi + yoshi, "??", 2},
        {"lone high surrogate before a letter", high + "x", "?x", 1},
        {"lone high surrogate at the end", "x" + high, "x?", 1},
        {"lone low surrogate", low, "?", 1},
        {"low then high surrogate are two", low + high, "??", 2},
        {"? itself is not counted", "?", "?", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int lost = -1;
        EXPECT_EQ(EncodeCp932(row.text, &lost), row.bytes);
        EXPECT_EQ(lost, row.lost);
        EXPECT_EQ(EncodeCp932(row.text), row.bytes); // the count is optional
    }
}

TEST(TextCodec, lineBreaksPassThroughUnchangedBothWays) {
    const QString text = QStringLiteral("一\r\n二\n三\r四\r\n");
    const QByteArray bytes = hex("88ea 0d0a 93f1 0a 8e4f 0d 8e6c 0d0a");
    EXPECT_EQ(EncodeCp932(text), bytes);
    EXPECT_EQ(DecodeCp932(bytes), text);
}

// ASCII runs take a faster path in blocks: a non-ASCII character at every position around the
// block edges, in runs of every length, converts exactly as it does alone.
TEST(TextCodec, asciiRunsOfAnyLengthAroundOtherCharacters) {
    const QString kana = QStringLiteral("あ");
    const QByteArray kanaBytes = hex("82a0");
    for (int length = 0; length <= 40; ++length) {
        for (int at = 0; at <= length; ++at) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", kana at " << at);
            QString text;
            QByteArray bytes;
            for (int i = 0; i < length; ++i) {
                if (i == at) {
                    text += kana;
                    bytes += kanaBytes;
                }
                const char c = char('!' + (i * 7) % 94);
                text += QLatin1Char(c);
                bytes += c;
            }
            if (at == length) {
                text += kana;
                bytes += kanaBytes;
            }
            ASSERT_EQ(DecodeCp932(bytes), text);
            ASSERT_EQ(EncodeCp932(text), bytes);
        }
    }
}

TEST(TextCodec, largeMixedTextRoundTrips) {
    QString line =
        QStringLiteral("吾輩は猫である。名前はまだ無い。ｶﾀｶﾅ ～－∥￢①㈱髙 ASCII text 123\r\n");
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += line;
    int lost = -1;
    const QByteArray bytes = EncodeCp932(text, &lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(DecodeCp932(bytes), text);
}

} // namespace
