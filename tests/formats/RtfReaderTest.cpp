// The RTF reader: syntax, code pages, Unicode, destinations, paragraphs and formatting.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

QString lines(const QByteArray& rtf) {
    QTextDocument doc;
    QString error;
    if (!ReadRtf(rtf, doc, &error))
        return QStringLiteral("<failed: %1>").arg(error);
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            text += u'\n';
        text += b.text();
    }
    return text;
}

// The character format of the first character of `needle` in the document.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle);
    if (found.isNull())
        return {};
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

struct Case {
    const char* name;
    QByteArray rtf;
    QString expected;
};

class RtfReadsText : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReadsText, toItsLines) {
    EXPECT_EQ(lines(GetParam().rtf).toStdString(), GetParam().expected.toStdString());
}

const Case kCases[] = {
    // Syntax.
    {"control word delimiter space is not text", R"({\rtf1 {\b bold} text})", "bold text"},
    {"word glued to text", R"({\rtf1foobar})", "foobar"},
    {"negative parameter", R"({\rtf1\li-720 x})", "x"},
    {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
    {"source line ends are not text", "{\\rtf1 ab\r\ncd\nef}", "abcdef"},
    {"backslash and line end is a paragraph", "{\\rtf1 ab\\\r\ncd\\\nef}", "ab\ncd\nef"},
    {"literal tab", "{\\rtf1 a\tb}", "a\tb"},
    {"text after the last brace is ignored", R"({\rtf1 a}trailing} more)", "a"},
    {"NUL after the end", QByteArray("{\\rtf1 a}\r\n\0", 12), "a"},
    {"nested rtf group", R"({\rtf1 a{\rtf1 b}c})", "abc"},
    {"rtf without version", R"({\rtf a})", "a"},
    {"malformed hex is a fallback unit", "{\\rtf1\nx\\u345\\'3?x\n\\par}", "x\u0159x"},
    // Unicode.
    {"signed \\u", R"({\rtf1 \u-3913?})", "\uF0B7"},
    {"unsigned \\u above 32767", R"({\rtf1 \u61692?})", "\uF0FC"},
    {"surrogate pair as two signed \\u", R"({\rtf1 \u-10179?\u-9047?})", "\U0001F4A9"},
    {"surrogate pair with \\uc change between halves", R"({\rtf1\uc0 \u55362\uc1 \u57271\'3f})",
     "\U00020BB7"},
    {"lone high surrogate", R"({\rtf1\uc0 a\u55357 b})", "a\uFFFDb"},
    {"lone low surrogate", R"({\rtf1\uc0 a\u56832 b})", "a\uFFFDb"},
    {"reversed pair", R"({\rtf1\uc0 a\u56832\u55357 b})", "a\uFFFD\uFFFDb"},
    {"fallback counted in \\'xx units", R"({\rtf1\ansicpg932\uc2\u24180\'94\'4e!})", "年!"},
    {"delimiter space is not the fallback", R"({\rtf1\uc1 \u48 0 x})", "0 x"},
    {"letter fallback", R"({\rtf1 \u945a})", "\u03B1"},
    {"\\uc is scoped to its group", R"({\rtf1 {\uc2\u228\'E8a}b\u252?c})", "\u00E4b\u00FCc"},
    {"\\uc0 has no fallback", R"({\rtf1\uc0\u8364 x})", "\u20ACx"},
    {"a control word ends the fallback", R"({\rtf1\uc1\u8226\tab x})", "\u2022\tx"},
    {"\\upr takes the Unicode twin",
     R"({\rtf1\ansi{\upr{\fs20 ???}{\*\ud{\fs20 \u26085\u26412}}}!})", "\u65E5\u672C!"},
    // Code pages.
    {"\\ansicpg932 double-byte pairs", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2})", "あい"},
    {"cp1252 without \\ansicpg", R"({\rtf1\ansi \'e9\'93x\'94})", "é“x”"},
    {"font charset first",
     R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 MS Gothic;}}\f1\'92\'86\f0\'e9})",
     "中é"},
    {"GBK by fcharset134", R"({\rtf1{\fonttbl{\f0\fcharset134 SimSun;}}\f0\'a1\'a3})", "。"},
    {"Big5 by fcharset136", R"({\rtf1{\fonttbl{\f0\fcharset136 MingLiU;}}\f0\'a4\'a4})", "中"},
    {"Korean by fcharset129", R"({\rtf1{\fonttbl{\f0\fcharset129 Gulim;}}\f0\'c7\'d1})", "한"},
    {"Cyrillic by fcharset204", R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset204 Arial;}}\f0\'c0})",
     "А"},
    {"Czech by fcharset238", R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset238 Arial;}}\f0\'e8})",
     "č"},
    {"Mac Roman", R"({\rtf1\mac \'8e})", "é"},
    {"font with \\cpg65001", R"({\rtf1{\fonttbl{\f0\cpg65001 X;}}\f0\'e4\'b8\'ad})", "中"},
    {"trail byte 0x5C as an escaped backslash", R"({\rtf1\ansicpg932 \'95\\})", "表"},
    {"trail byte 0x5C as hex", R"({\rtf1\ansicpg932 \'95\'5c\'83\'5c})", "表ソ"},
    {"trail byte 0x7B as an escaped brace", R"({\rtf1\ansicpg932 \'83\{})", "ボ"},
    {"raw CR LF between the bytes of a pair", "{\\rtf1\\ansicpg932 \\'82\r\n\\'a0}", "あ"},
    {"cp932 is windows-31j", R"({\rtf1\ansicpg932 \'81\'60\'87\'40})", "～①"},
    {"symbol font bullet", R"({\rtf1{\fonttbl{\f2\fcharset2 Symbol;}}{\f2\'b7}x})", "•x"},
    // An unknown word leaves a run of bytes whole; a known one may change their code page, so the
    // bytes before it are decoded on their own.
    {"unknown word between the bytes of a pair", R"({\rtf1\ansicpg932 \'82\foo\'a0})", "あ"},
    {"known word between the bytes of a pair", R"({\rtf1\ansicpg932 \'82\b\'a0 x})",
     "\uFFFD\uFFFD x"},
    // Destinations.
    {"unknown starred destination", R"({\rtf1 a{\*\foo b{c}}d})", "ad"},
    {"\\* inside a run is not a destination", R"({\rtf1 {\i0\*\cs7 text}})", "text"},
    {"known destinations hidden",
     R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}{\header H}{\footer F}{\pict 0123}{\footnote N}x})",
     "x"},
    {"field result shown, instruction not",
     R"({\rtf1 a{\field{\*\fldinst{HYPERLINK "http://x"}}{\fldrslt{link}}}b})", "alinkb"},
    {"field nested in a result",
     R"({\rtf1{\field{\*\fldinst HYPERLINK}{\fldrslt see {\field{\*\fldinst PAGEREF}{\fldrslt 42}}}} after.})",
     "see 42 after."},
    {"paragraph inside a field result",
     R"({\rtf1{\field{\*\fldinst HYPERLINK}{\fldrslt line1\par line2}}})", "line1\nline2"},
    {"object shows its result",
     R"({\rtf1{\object\objemb{\*\objclass X}{\*\objdata 0102}{\result{shown}}}})", "shown"},
    {"\\bin skips raw bytes with braces", QByteArray("{\\rtf1 a{\\*\\shprslt\\bin6 }{\\par}b}"),
     "ab"},
    {"\\bin in text skips its bytes", QByteArray("{\\rtf1 a\\bin3 }}}b}"), "ab"},
    {"\\bin longer than the file", QByteArray("{\\rtf1 a\\bin999999999 xyz}"), "a"},
    {"list text shown", R"({\rtf1{\listtext 1.\tab}one\par})", "1.\tone"},
    {"font table without inner groups",
     R"({\rtf1{\fonttbl\f0\fnil Monospaced;\f1\fnil Serif;}\f0 TO\tab FROM})", "TO\tFROM"},
    // Paragraphs and characters.
    {"\\par ends lines", R"({\rtf1 a\par b\par})", "a\nb"},
    {"an empty last paragraph", R"({\rtf1 a\par\par})", "a\n"},
    {"implicit last paragraph", R"({\rtf1 a\par b})", "a\nb"},
    {"\\line is a line", R"({\rtf1 a\line b})", "a\nb"},
    {"\\sect and \\page end lines", R"({\rtf1 a\sect b\page c})", "a\nb\nc"},
    {"U+2028 is a line", R"({\rtf1 a\u8232?b})", "a\nb"},
    {"table rows are tab-separated lines",
     R"({\rtf1\trowd\cellx1\cellx2\pard\intbl A\cell B\cell\row\pard\intbl C\cell\cell\row after\par})",
     "A\tB\nC\t\nafter"},
    {"nested table rows end in their props",
     R"({\rtf1\pard\intbl\itap2 A\nestcell B\nestcell{\*\nesttableprops\trowd\nestrow}{\nonesttables X\par}\pard\intbl\itap1 C\cell\row})",
     "A\tB\nC"},
    {"special characters",
     R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_\-\emspace\enspace\qmspace})",
     "—–•‘’“”\u00A0\u2011\u00AD\u2003\u2002\u2005"},
};

INSTANTIATE_TEST_SUITE_P(Rtf, RtfReadsText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(RtfReader, fontNamesInShiftJisBytes) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(
        R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 \'82\'6c\'82\'72 \'82\'6f\'83\'53\'83\'56\'83\'62\'83\'4e;}}\f0 x})",
        doc));
    EXPECT_EQ(formatAt(doc, "x").fontFamilies().toStringList(), QStringList{"ＭＳ Ｐゴシック"});
}

TEST(RtfReader, fontNamesTakeUnicodeButNotTheFontsOwnDestinations) {
    const struct {
        const char* rtf;
        const char* family;
    } cases[] = {
        {R"({\rtf1{\fonttbl{\f0 \u26085?\u26412? Font;}}\f0 x})", "日本 Font"},
        {R"({\rtf1{\fonttbl{\f0{\falt Other}Times;}}\f0 x})", "Times"},
        {R"({\rtf1{\fonttbl{\f0\fcharset128{\fname Other}Times;}}\f0 x})", "Times"},
    };
    for (const auto& [rtf, family] : cases) {
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtf, doc)) << rtf;
        EXPECT_EQ(formatAt(doc, "x").fontFamilies().toStringList(),
                  QStringList{QString::fromUtf8(family)})
            << rtf;
    }
}

TEST(RtfReader, textWithoutFontHasNoFamilyOrSize) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\ansi x})", doc));
    const QTextCharFormat f = formatAt(doc, "x");
    EXPECT_FALSE(f.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
}

TEST(RtfReader, deffGivesTheFamilyOfTextWithoutFont) {
    QTextDocument doc;
    ASSERT_TRUE(
        ReadRtf(R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}x\plain y{\f0 z}})", doc));
    EXPECT_EQ(formatAt(doc, "x").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(formatAt(doc, "y").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(formatAt(doc, "z").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfReader, characterFormattingWithGroupScopeAndPlain) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\f1\fs30 a{\b b{\i c}}{\ul d}{\strike e}{\cf1 f}{\cf2\ulnone g}{\ul\ul0 h}\plain i\f0\fs21 j})",
        doc));
    const QTextCharFormat a = formatAt(doc, "a");
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{"Times"});
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 15.0);
    EXPECT_NE(a.fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, "b").fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(doc, "b").fontItalic());
    EXPECT_TRUE(formatAt(doc, "c").fontItalic());
    EXPECT_EQ(formatAt(doc, "c").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(doc, "d").fontUnderline());
    EXPECT_TRUE(formatAt(doc, "e").fontStrikeOut());
    EXPECT_EQ(formatAt(doc, "f").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(doc, "g").foreground().color(), QColor(0, 0, 255));
    EXPECT_FALSE(formatAt(doc, "h").fontUnderline());
    EXPECT_FALSE(formatAt(doc, "i").hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(formatAt(doc, "i").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_DOUBLE_EQ(formatAt(doc, "j").fontPointSize(), 10.5);
    EXPECT_EQ(formatAt(doc, "j").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfReader, colourZeroIsAutomatic) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\cf1 a\cf0 b}})", doc));
    EXPECT_TRUE(formatAt(doc, "a").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(formatAt(doc, "b").hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfReader, associatedPropertiesApplyToDoubleByteText) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(
        R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 MS Mincho;}})"
        R"(\rtlch\af0\afs10\ab\ltrch\dbch\af1\afs40\ab\ai\loch\f0\fs20 abc\u12354?})",
        doc));
    const QTextCharFormat latin = formatAt(doc, "b");
    EXPECT_EQ(latin.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_DOUBLE_EQ(latin.fontPointSize(), 10.0);
    EXPECT_NE(latin.fontWeight(), QFont::Bold);
    EXPECT_FALSE(latin.fontItalic());
    const QTextCharFormat kana = formatAt(doc, "あ");
    EXPECT_EQ(kana.fontFamilies().toStringList(), QStringList{"MS Mincho"});
    EXPECT_DOUBLE_EQ(kana.fontPointSize(), 20.0);
    EXPECT_EQ(kana.fontWeight(), QFont::Bold);
    EXPECT_TRUE(kana.fontItalic());
}

TEST(RtfReader, paragraphAlignmentAppliesToTheWholeParagraph) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(
        R"({\rtf1\pard a\par\pard\qc b\par\pard\qr c\par\pard\qj d\par\pard e\line f\qc\par{\pard\qr g\par}h\par})",
        doc));
    std::vector<Qt::Alignment> got;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        got.push_back(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    const std::vector<Qt::Alignment> want = {Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignRight,
                                             Qt::AlignJustify, Qt::AlignHCenter, Qt::AlignHCenter,
                                             Qt::AlignRight,   Qt::AlignHCenter};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(int(got[i]), int(want[i])) << "line " << i;
}

// A file this large goes into the document in pieces while it is read; a paragraph's alignment,
// given at its end, still reaches all of its lines however many there are.
TEST(RtfReader, alignmentReachesEveryLineOfALongParagraphInALargeFile) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 20000; ++i)
        rtf += "\\pard\\qr {\\b short} paragraph\\par\n";
    rtf += "\\pard ";
    for (int i = 0; i < 6000; ++i)
        rtf += "{\\i line} of a long paragraph\\line\n";
    rtf += "end\\qc\\par\\pard last}";
    ASSERT_GT(rtf.size(), 512 * 1024);
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, doc));
    ASSERT_EQ(doc.blockCount(), 20000 + 6001 + 1);
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++n) {
        const Qt::Alignment want = n < 20000          ? Qt::AlignRight
                                   : n < 20000 + 6001 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
        ASSERT_EQ(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(want))
            << "line " << n;
    }
    EXPECT_EQ(doc.findBlockByNumber(20000).text(), "line of a long paragraph");
    EXPECT_EQ(doc.lastBlock().text(), "last");
}

// An empty line shows in the look it was ended in, whatever the text around it looks like.
TEST(RtfReader, emptyLinesKeepTheirOwnLook) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1 a\par\fs40\par\fs22 b\par\par\i\par\plain c})", doc));
    ASSERT_EQ(doc.blockCount(), 6);
    const auto look = [&](int line) { return doc.findBlockByNumber(line).charFormat(); };
    EXPECT_FALSE(look(0).hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(look(1).fontPointSize(), 20.0);
    EXPECT_EQ(look(2).fontPointSize(), 11.0);
    EXPECT_EQ(look(3).fontPointSize(), 11.0);
    EXPECT_FALSE(look(3).fontItalic());
    EXPECT_TRUE(look(4).fontItalic());
    EXPECT_FALSE(look(5).hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(look(5).fontItalic());
}

TEST(RtfReader, documentIsReplacedOnSuccess) {
    QTextDocument doc;
    doc.setPlainText("old\ntext");
    ASSERT_TRUE(ReadRtf(R"({\rtf1 new})", doc));
    EXPECT_EQ(doc.toPlainText(), "new");
}

TEST(RtfReader, nothingButParagraphMarksGivesEmptyLines) {
    EXPECT_EQ(lines(R"({\rtf1})"), "");
    EXPECT_EQ(lines(R"({\rtf1\par})"), "");
    EXPECT_EQ(lines(R"({\rtf1\par\par})"), "\n");
}

TEST(RtfReader, plainTextForTheClipboard) {
    // Paste: a paste from a clipboard holding only RTF inserts its text.
    QTextDocument scratch;
    ASSERT_TRUE(
        ReadRtf(R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 x;}}\f0 \'82\'a0\par b\tab c})",
                scratch));
    EXPECT_EQ(scratch.toPlainText(), "あ\nb\tc");
}

} // namespace

namespace {

QString fixture(const char* name) {
    return QStringLiteral(FUMIKKO_TEST_DATA_DIR "/rtf/") + name;
}

TEST(RtfFixtures, richEditJapaneseDocument) {
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(ReadRtf(rtfTestReadFile(fixture("richedit_japanese.rtf")), doc, &error))
        << error.toStdString();
    EXPECT_EQ(rtfTestText(doc), QStringLiteral("いろはABC 表ソ\r\n見出し\r\n\U0001F4A9 あ"));
    EXPECT_EQ(formatAt(doc, "い").fontFamilies().toStringList(), QStringList{"ＭＳ 明朝"});
    EXPECT_EQ(formatAt(doc, "B").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(formatAt(doc, "見").fontPointSize(), 18.0);
    EXPECT_EQ(formatAt(doc, "見").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, "見").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(RtfFixtures, ourOwnSampleReadsBack) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtfTestReadFile(fixture("fumikko_sample.rtf")), doc));
    EXPECT_EQ(
        rtfTestText(doc),
        QStringLiteral("ふみっこ 文書 ABC 表ソ能\r\n太字の赤い見出し\r\nItalic Arial {braces} \\ "
                       "tab\there\r\n取り消し線 𠮷野家 😀 café ①～\r\n"));
    EXPECT_TRUE(formatAt(doc, "I").fontUnderline());
    EXPECT_TRUE(formatAt(doc, "取").fontStrikeOut());
    EXPECT_EQ(formatAt(doc, "取").fontFamilies().toStringList(), QStringList{"ＭＳ 明朝"});
}

} // namespace
