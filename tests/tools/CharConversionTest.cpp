/*
 * Tests ConvertChars, which applies one of seven case, width or kana conversions, and
 * FoldForCompare, which merges case, width and kana for matching. Tables of UTF-8 rows pin down
 * single cases through expectRows. Loops over whole code ranges check round trips, surrogate
 * handling and agreement between folding and the conversions. Cp932 wraps an ICU windows-31j
 * converter with a stop callback, so the test can check that results stay inside code page 932.
 * The only exceptions are the two pairs that compose into ヷ and ヺ.
 */
#include "tools/CharConversion.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <memory>
#include <ostream>
#include <vector>

// Google Test uses this PrintTo overload when it prints a QString in a failure. It prints the text
// and then every UTF-16 unit in hex, so marks, spaces and look-alike forms can be told apart.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << "\" (";
    // One entry per UTF-16 unit, so a surrogate pair shows as two code values.
    for (qsizetype i = 0; i < text.size(); ++i)
        *out << (i ? " " : "") << "U+" << std::hex << std::uppercase << unsigned(text[i].unicode())
             << std::dec;
    *out << ')';
}

namespace {

using enum CharConversion;

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// UTF-16 units as they stand, lone surrogates and NUL included.
QString raw(const char16_t* units, qsizetype size = -1) {
    // A negative size reads up to the first NUL. An explicit size keeps embedded NULs and lone
    // surrogates exactly as written.
    return (size < 0 ? QStringView(units) : QStringView(units, size)).toString();
}

// The counter is char32_t so that a last value of 0xFFFF can end the loop; a char16_t counter
// would wrap to 0 and never exceed it.
QString unitsFrom(char16_t first, char16_t last) {
    QString text;
    for (char32_t u = first; u <= last; ++u)
        text += QChar(char16_t(u));
    return text;
}

// Labels for traces and failure messages; any value outside the seven prints as "?".
const char* nameOf(CharConversion conversion) {
    switch (conversion) {
    case UpperCase:
        return "UpperCase";
    case LowerCase:
        return "LowerCase";
    case ProperCase:
        return "ProperCase";
    case Wide:
        return "Wide";
    case Narrow:
        return "Narrow";
    case Katakana:
        return "Katakana";
    case Hiragana:
        return "Hiragana";
    }
    return "?";
}

// The order matters: surrogatePairsPassThroughUntouched indexes its expected results by position
// in this array.
constexpr CharConversion allConversions[] = {UpperCase, LowerCase, ProperCase, Wide,
                                             Narrow,    Katakana,  Hiragana};

struct Row {
    CharConversion conversion;
    const char* input;
    const char* expected;
};

void expectRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // The trace names the conversion and the input on any failure in this row.
        SCOPED_TRACE(std::string(nameOf(row.conversion)) + " of " + row.input);
        EXPECT_EQ(ConvertChars(utf8(row.input), row.conversion), utf8(row.expected));
    }
}

TEST(CharConversion, emptyTextStaysEmptyUnderEveryConversionAndTheFolding) {
    for (CharConversion conversion : allConversions) {
        SCOPED_TRACE(nameOf(conversion));
        // Both a null QString and an empty literal are tried, since they are distinct states of
        // QString.
        EXPECT_TRUE(ConvertChars(QString(), conversion).isEmpty());
        EXPECT_TRUE(ConvertChars(QString(""), conversion).isEmpty());
    }
    EXPECT_TRUE(FoldForCompare(QString()).isEmpty());
}

// An ASCII space widens to the ideographic space U+3000. A half-width letter merges with a
// following ﾞ or ﾟ only when a composed full-width letter exists, as with ｶﾞ → ガ. Otherwise the
// mark stays as a separate full-width mark, as with ｱﾞ → ア゛. Only one mark merges, so ﾊﾞﾟ gives
// バ゜. A mark at the start, after a line break or after a Latin letter stays alone.
TEST(CharConversion, wideWidensAsciiKanaAndCombinesSoundMarks) {
    expectRows({
        {Wide, "abc 123", "ａｂｃ　１２３"},
        {Wide, "A1+(", "Ａ１＋（"},
        {Wide, "ﾃﾞｰﾀ", "データ"},
        {Wide, "｡｢｣､･", "。「」、・"},
        {Wide, "ｦｧｨｩｪｫｬｭｮｯｰ", "ヲァィゥェォャュョッー"},
        {Wide, "ｱｲｳｴｵﾝ", "アイウエオン"},
        {Wide, "ｶﾞｷﾞｸﾞｹﾞｺﾞ", "ガギグゲゴ"},
        {Wide, "ｻﾞｼﾞｽﾞｾﾞｿﾞ", "ザジズゼゾ"},
        {Wide, "ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ダヂヅデド"},
        {Wide, "ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "バビブベボ"},
        {Wide, "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
        {Wide, "ｳﾞ", "ヴ"},
        {Wide, "ﾜﾞ", "ヷ"},
        {Wide, "ｦﾞ", "ヺ"},
        {Wide, "ﾞ", "゛"},
        {Wide, "ﾟ", "゜"},
        {Wide, "ｱﾞ", "ア゛"},
        {Wide, "ｶﾟ", "カ゜"},
        {Wide, "ﾊﾞﾟ", "バ゜"},
        {Wide, "ﾞｶ", "゛カ"},
        {Wide, "ｶ", "カ"},
        {Wide, "aﾞ", "ａ゛"},
        {Wide, "ｶ\r\nﾞ", "カ\r\n゛"},
        {Wide, "あ漢字ア", "あ漢字ア"},
        {Wide, "\\~\"'", "＼～＂＇"},
        {Wide, "¢£¥¦¬¯₩", "¢£¥¦¬¯₩"},
        {Wide, "│←■", "│←■"},
        {Wide, "\xef\xbf\xa9\xef\xbe\xa1", "\xef\xbf\xa9\xef\xbe\xa1"}, // ￩ and half-width ㄱ
    });
}

// Narrow splits each composed letter into a half-width letter and a mark. Katakana with no
// half-width form, such as ヮヵヶヰヱヸヹ, are kept full-width. Full-width ￥”’ and the other full-width
// signs are left unchanged.
TEST(CharConversion, narrowIsTheInverseOfWideAndSplitsVoicedLetters) {
    expectRows({
        {Narrow, "ａｂｃ　１２３", "abc 123"},
        {Narrow, "データ", "ﾃﾞｰﾀ"},
        {Narrow, "ガヴパ", "ｶﾞｳﾞﾊﾟ"},
        {Narrow, "ヷヺ", "ﾜﾞｦﾞ"},
        {Narrow, "゛゜", "ﾞﾟ"},
        {Narrow, "ア゛", "ｱﾞ"},
        {Narrow, "。「」、・ー", "｡｢｣､･ｰ"},
        {Narrow, "ガaパbヴ", "ｶﾞaﾊﾟbｳﾞ"},
        {Narrow, "あいう", "あいう"},
        {Narrow, "漢字", "漢字"},
        {Narrow, "ヮヵヶヰヱヸヹ", "ヮヵヶヰヱヸヹ"},
        {Narrow, "ｶﾞｯｺｳ", "ｶﾞｯｺｳ"},
        {Narrow, "＼～＂＇", "\\~\"'"},
        {Narrow, "￥”’", "￥”’"},
        {Narrow, "￠￡￢￣￤￥￦", "￠￡￢￣￤￥￦"},
        {Narrow, "│←■", "│←■"},
        {Narrow, "（１＋２）＊３\r\n", "(1+2)*3\r\n"},
    });
}

// Both conversions leave half-width katakana and the script-neutral ゛゜ゟー alone. Hiragana also
// leaves ヴヵヶ and ヷヸヹヺ as katakana, so converting ゔゕゖ to katakana and back does not restore them.
TEST(CharConversion, kanaConversionsSwapScriptsAndKeepWhatHasNoPartner) {
    expectRows({
        {Katakana, "がっこう", "ガッコウ"},
        {Katakana, "ｶﾞｯｺｳ", "ｶﾞｯｺｳ"},
        {Katakana, "ゝゞ", "ヽヾ"},
        {Katakana, "ゔゕゖ", "ヴヵヶ"},
        {Katakana, "ぁん", "ァン"},
        {Katakana, "゛゜ゟー", "゛゜ゟー"},
        {Katakana, "abc漢字", "abc漢字"},
        {Hiragana, "ガッコウ", "がっこう"},
        {Hiragana, "ｶﾞｯｺｳ", "ｶﾞｯｺｳ"},
        {Hiragana, "コーヒー", "こーひー"},
        {Hiragana, "ヽヾ", "ゝゞ"},
        {Hiragana, "ァン", "ぁん"},
        {Hiragana, "ヴヵヶ", "ヴヵヶ"},
        {Hiragana, "ヷヸヹヺ", "ヷヸヹヺ"},
        {Hiragana, "・ヿ", "・ヿ"},
    });
}

// Final ς upper-cases to Σ, which lowers back to σ, and ß has no single-unit capital, so it stays.
// The small Roman numerals have capitals, but the Angstrom sign U+212B is left as it is rather
// than lowered to å.
TEST(CharConversion, caseConversionsMapTheLettersJapaneseTextCarries) {
    expectRows({
        {UpperCase, "abcXYZ", "ABCXYZ"},
        {UpperCase, "ａｂｃ", "ＡＢＣ"},
        {UpperCase, "αβγως", "ΑΒΓΩΣ"},
        {UpperCase, "абвяё", "АБВЯЁ"},
        {UpperCase, "éàüÿ", "ÉÀÜŸ"},
        {UpperCase, "ß", "ß"},
        {UpperCase, "かなカナｶﾅ漢字123+", "かなカナｶﾅ漢字123+"},
        {LowerCase, "ABCxyz", "abcxyz"},
        {LowerCase, "ＡＢＣ", "ａｂｃ"},
        {LowerCase, "ΑΒΓΩΣ", "αβγωσ"},
        {LowerCase, "АБВЯЁ", "абвяё"},
        {LowerCase, "ÉÀÜ", "éàü"},
        {LowerCase, "かなカナｶﾅ漢字123+", "かなカナｶﾅ漢字123+"},
        {UpperCase, "ⅰⅱⅲ", "ⅠⅡⅢ"},
        {LowerCase, "\u212B", "\u212B"}, // Å: the Angstrom sign stays a sign
    });
}

// A word starts after a space, tab, CR, LF, VT, FF, ideographic space or NUL. It does not start
// after a hyphen, digit, parenthesis or apostrophe, so hello-WORLD becomes Hello-world and 1ST
// becomes 1st.
TEST(CharConversion, properCaseStartsAWordOnlyAfterASeparator) {
    expectRows({
        {ProperCase, "hELLO wORLD", "Hello World"},
        {ProperCase, "hello-WORLD", "Hello-world"},
        {ProperCase, "1ST", "1st"},
        {ProperCase, "(abc)", "(abc)"},
        {ProperCase, "o'NEIL", "O'neil"},
        {ProperCase, "apple\tBANANA\tcherry", "Apple\tBanana\tCherry"},
        {ProperCase, "one\r\ntWO\rthree\nfour", "One\r\nTwo\rThree\nFour"},
        {ProperCase, "a\vb\fc", "A\vB\fC"},
        {ProperCase, "ａｂｃ　ＤＥＦ", "Ａｂｃ　Ｄｅｆ"},
        {ProperCase, "ΑΛΦΑ βήτα", "Αλφα Βήτα"},
        {ProperCase, "  two  spaces ", "  Two  Spaces "},
        {ProperCase, "日本語 abc", "日本語 Abc"},
    });
    // NUL separates words too; it cannot sit in a C string row.
    EXPECT_EQ(ConvertChars(raw(u"ab\0cd", 5), ProperCase), raw(u"Ab\0Cd", 5));
}

// The ideographic space that Wide produces must separate words just as the ASCII space does, and
// Proper must treat full-width letters as letters, so the order of the two conversions makes no
// difference.
TEST(CharConversion, properCaseCommutesWithWide) {
    const QString text = utf8("hELLO wORLD\tfoo-BAR\r\nbaz 1ST");
    EXPECT_EQ(ConvertChars(ConvertChars(text, Wide), ProperCase),
              ConvertChars(ConvertChars(text, ProperCase), Wide));
}

TEST(CharConversion, valueOutsideTheSevenCopiesTheText) {
    const QString text = utf8("abcｶﾞ");
    EXPECT_EQ(ConvertChars(text, CharConversion(5)), text);
}

// Every printable ASCII unit maps to a full-width form: the space maps to U+3000 and the rest are
// offset by 0xFEE0, for example '!' 0x21 → U+FF01.
TEST(CharConversion, asciiAndFullWidthFormsRoundTrip) {
    const QString ascii = unitsFrom(0x20, 0x7E);
    QString expected = QString(QChar(0x3000)) + unitsFrom(0xFF01, 0xFF5E);
    EXPECT_EQ(ConvertChars(ascii, Wide), expected);
    EXPECT_EQ(ConvertChars(expected, Narrow), ascii);
}

TEST(CharConversion, halfWidthKatakanaRoundTripsThroughWideAndNarrow) {
    // 0xFF61 to 0xFF9F covers the half-width punctuation, katakana and both sound marks.
    const QString half = unitsFrom(0xFF61, 0xFF9F);
    EXPECT_EQ(ConvertChars(ConvertChars(half, Wide), Narrow), half);
    // Every half-width letter with either mark, composed or not, comes back as it was.
    for (char16_t letter = 0xFF61; letter <= 0xFF9D; ++letter) {
        for (char16_t mark : {u'\uFF9E', u'\uFF9F'}) {
            const QString pair = QString(QChar(letter)) + QChar(mark);
            SCOPED_TRACE(pair.toStdString());
            EXPECT_EQ(ConvertChars(ConvertChars(pair, Wide), Narrow), pair);
        }
    }
}

TEST(CharConversion, exactlyTheVoicedLettersCompose) {
    int composed = 0;
    for (char16_t letter = 0xFF61; letter <= 0xFF9D; ++letter)
        for (char16_t mark : {u'\uFF9E', u'\uFF9F'})
            composed += ConvertChars(QString(QChar(letter)) + QChar(mark), Wide).size() == 1;
    // The 26 are five voiced letters each in the ka, sa and ta rows, ten in the ha row with both
    // marks, and ｳﾞ.
    EXPECT_EQ(composed, 26 + 2); // the 26 voiced and semi-voiced letters, ヷ and ヺ
}

TEST(CharConversion, fullWidthKatakanaRoundTripsThroughNarrowAndWide) {
    // The whole katakana block, including letters with no half-width form, which Narrow must leave
    // for Wide to find unchanged.
    const QString katakana = unitsFrom(0x30A0, 0x30FF);
    EXPECT_EQ(ConvertChars(ConvertChars(katakana, Narrow), Wide), katakana);
}

TEST(CharConversion, hiraganaIsUntouchedByWidthAndRoundTripsThroughKatakana) {
    const QString hiragana = unitsFrom(0x3041, 0x3096) + utf8("ゝゞ");
    EXPECT_EQ(ConvertChars(ConvertChars(hiragana, Wide), Narrow), hiragana);
    EXPECT_EQ(ConvertChars(hiragana, Narrow), hiragana);
    QString expected = hiragana;
    expected.replace(utf8("ゔゕゖ"), utf8("ヴヵヶ")); // Hiragana leaves these as katakana
    EXPECT_EQ(ConvertChars(ConvertChars(hiragana, Katakana), Hiragana), expected);
}

TEST(CharConversion, caseAlphabetsRoundTrip) {
    // Greek skips U+03C2, the final sigma, because it upper-cases to Σ and lowers back to σ.
    // Latin-1 skips U+00F7, the division sign.
    const QString lowers[] = {unitsFrom(u'a', u'z'), unitsFrom(0xFF41, 0xFF5A),
                              unitsFrom(0x03B1, 0x03C1) + unitsFrom(0x03C3, 0x03C9),
                              unitsFrom(0x0430, 0x044F) + utf8("ё"),
                              unitsFrom(0x00E0, 0x00F6) + unitsFrom(0x00F8, 0x00FE)};
    for (const QString& lower : lowers) {
        SCOPED_TRACE(lower.toStdString());
        const QString upper = ConvertChars(lower, UpperCase);
        EXPECT_NE(upper, lower);
        for (qsizetype i = 0; i < lower.size(); ++i)
            EXPECT_NE(upper[i], lower[i]) << "unit " << i << " has no upper case";
        EXPECT_EQ(ConvertChars(upper, LowerCase), lower);
    }
}

TEST(CharConversion, surrogatePairsPassThroughUntouched) {
    // 𠮷 and 😀, the Deseret 𐐨 (whose upper case lies outside the BMP too), then a lone high and
    // a lone low surrogate, each next to something that does convert.
    const QString text = raw(u"a𠮷ｶ😀ﾞ𐐨b\xD842 c\xDFB7 か");
    // Listed in the order of allConversions: upper, lower, proper, wide, narrow, katakana,
    // hiragana. Proper keeps b lower-case because 𐐨 is not a separator. Wide leaves ﾞ as ゛ because
    // it follows 😀 and not ｶ.
    const QString expected[] = {
        raw(u"A𠮷ｶ😀ﾞ𐐨B\xD842 C\xDFB7 か"), raw(u"a𠮷ｶ😀ﾞ𐐨b\xD842 c\xDFB7 か"),
        raw(u"A𠮷ｶ😀ﾞ𐐨b\xD842 C\xDFB7 か"), raw(u"ａ𠮷カ😀゛𐐨ｂ\xD842　ｃ\xDFB7　か"),
        raw(u"a𠮷ｶ😀ﾞ𐐨b\xD842 c\xDFB7 か"), raw(u"a𠮷ｶ😀ﾞ𐐨b\xD842 c\xDFB7 カ"),
        raw(u"a𠮷ｶ😀ﾞ𐐨b\xD842 c\xDFB7 か"),
    };
    // Seven is the number of entries in allConversions and expected.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(nameOf(allConversions[i]));
        EXPECT_EQ(ConvertChars(text, allConversions[i]), expected[i]);
    }
    // Folding widens, lower-cases and turns hiragana into katakana, leaving both surrogate pairs
    // and both lone surrogates in place.
    EXPECT_EQ(FoldForCompare(text), raw(u"ａ𠮷カ😀゛𐐨ｂ\xD842　ｃ\xDFB7　カ"));
}

// Whether each unit of text can be written in code page 932.
class Cp932 {
public:
    // The stop callback turns any unit code page 932 cannot hold into a conversion error instead
    // of a substitution byte. ICU calls do nothing once status holds an error, so ok reports
    // whether both the open and the callback setup succeeded.
    Cp932() {
        UErrorCode status = U_ZERO_ERROR;
        converter.reset(ucnv_open("windows-31j", &status));
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
        ok = U_SUCCESS(status);
    }
    // The converter state is reset so a prior call cannot affect this one. The texts here are one
    // or two units, which fit in 64 bytes; longer output would end in an overflow error and read
    // as not held.
    bool holds(const QString& text) const {
        UErrorCode status = U_ZERO_ERROR;
        char bytes[64];
        ucnv_resetFromUnicode(converter.get());
        ucnv_fromUChars(converter.get(), bytes, sizeof bytes,
                        reinterpret_cast<const UChar*>(text.utf16()), int(text.size()), &status);
        return U_SUCCESS(status);
    }
    // Tests assert this before calling holds, since the converter pointer is null when opening
    // failed.
    bool ok = false;

private:
    struct Close {
        // Lets unique_ptr release the converter through ICU's own close call.
        void operator()(UConverter* c) const { ucnv_close(c); }
    };
    std::unique_ptr<UConverter, Close> converter;
};

TEST(CharConversion, resultsStayInCodePage932ExceptWaAndWoWithVoicedMark) {
    const Cp932 cp932;
    ASSERT_TRUE(cp932.ok);
    int inCodePage = 0;
    // Surrogate units are skipped because they cannot be converted alone. Every other BMP unit
    // that the code page holds must still be held after each conversion.
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString unit{QChar(char16_t(u))};
        if (!cp932.holds(unit))
            continue;
        ++inCodePage;
        for (CharConversion conversion : allConversions)
            EXPECT_TRUE(cp932.holds(ConvertChars(unit, conversion)))
                << nameOf(conversion) << " of U+" << std::hex << unsigned(u);
    }
    // A floor on the count confirms the converter really mapped the code page rather than
    // rejecting nearly everything.
    EXPECT_GT(inCodePage, 7000);
    for (char16_t letter = 0xFF61; letter <= 0xFF9D; ++letter) {
        for (char16_t mark : {u'\uFF9E', u'\uFF9F'}) {
            const QString pair = QString(QChar(letter)) + QChar(mark);
            // 0xFF9C is ﾜ and 0xFF66 is ｦ. With ﾞ they compose into ヷ and ヺ, which code page 932
            // lacks; every other pair must stay inside it.
            const bool waOrWo = (letter == 0xFF9C || letter == 0xFF66) && mark == 0xFF9E;
            EXPECT_EQ(cp932.holds(ConvertChars(pair, Wide)), !waOrWo) << pair.toStdString();
        }
    }
}

TEST(FoldForCompare, foldsCaseWidthAndKanaAlike) {
    // Each row must fold to one string. It includes the long s ſ, the final sigma, the Kelvin sign
    // and the Angstrom sign beside their letters, and iteration marks in either script.
    const char* groups[][4] = {
        {"ABC", "ａｂｃ", "abc", "ＡＢＣ"},
        {"かな", "カナ", "ｶﾅ", "ｶな"},
        {" ", "　", " ", "　"},
        {"Σ", "σ", "ς", "Σ"},
        {"s", "S", "ſ", "ｓ"},
        {"k", "K", "\u212A", "ｋ"}, // K: the Kelvin sign
        {"å", "Å", "\u212B", "å"},  // Å: the Angstrom sign
        {"ﾞ", "゛", "ﾞ", "゛"},
        {"Ё", "ё", "Ё", "ё"},
        {"ゝゞ", "ヽヾ", "ゝヾ", "ヽゞ"},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group[0]);
        const QString folded = FoldForCompare(utf8(group[0]));
        for (const char* other : group)
            EXPECT_EQ(FoldForCompare(utf8(other)), folded) << other;
    }
}

TEST(FoldForCompare, keepsDifferencesThatAreNotCaseWidthOrKana) {
    const char* pairs[][2] = {
        {"ｶﾞ", "ガ"}, {"か", "が"}, {"ア゛", "ガ"}, {"a", "á"}, {"＼", "￥"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " against " + pair[1]);
        EXPECT_NE(FoldForCompare(utf8(pair[0])), FoldForCompare(utf8(pair[1])));
    }
    // Folding keeps a half-width mark as its own unit rather than composing it, so ｶﾞ folds to カ゛
    // and still differs from ガ.
    EXPECT_EQ(FoldForCompare(utf8("ｶﾞ")), utf8("カ゛"));
}

TEST(FoldForCompare, keepsEveryUnitInPlaceSoMatchesKeepTheirPosition) {
    const QString text = utf8("Hello ＷＯＲＬＤ ｶﾞｯｺｳ　がっこう\r\n");
    const QString folded = FoldForCompare(text);
    ASSERT_EQ(folded.size(), text.size());
    // Positions match the original text because no unit is merged. Hello and a space take units 0
    // to 5, so ＷＯＲＬＤ starts at 6. ｶﾞｯｺｳ starts at 12 and がっこう at 18, after the five half-width
    // units and an ideographic space.
    EXPECT_EQ(folded.indexOf(FoldForCompare(utf8("world"))), 6);
    EXPECT_EQ(folded.indexOf(FoldForCompare(utf8("ガッコウ"))), 18);
    EXPECT_EQ(folded.indexOf(FoldForCompare(utf8("ｶﾞｯｺｳ"))), 12);
}

TEST(FoldForCompare, everyBmpUnitFoldsToOneUnitThatFoldsToItself) {
    // The range includes lone surrogates, so folding must also keep each of them as one unit.
    const QString all = unitsFrom(0, 0xFFFF);
    const QString folded = FoldForCompare(all);
    ASSERT_EQ(folded.size(), all.size());
    EXPECT_EQ(FoldForCompare(folded), folded);
}

TEST(FoldForCompare, agreesWithTheSingleUnitWidthAndKanaConversions) {
    for (char32_t u = 0; u < 0x10000; ++u) {
        const QString unit{QChar(char16_t(u))};
        const QString folded = FoldForCompare(unit);
        for (CharConversion conversion : {Wide, Narrow, Katakana, Hiragana}) {
            const QString converted = ConvertChars(unit, conversion);
            // Only one-unit results are compared. Narrow of a composed letter such as ガ yields two
            // units and falls outside this check.
            if (converted.size() == 1) {
                EXPECT_EQ(FoldForCompare(converted), folded)
                    << nameOf(conversion) << " of U+" << std::hex << unsigned(u);
            }
        }
    }
}

} // namespace
