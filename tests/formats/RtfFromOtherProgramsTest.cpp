// What word processors' RTF holds beyond plain runs: symbol-font bullets, list labels, double-byte
// text with its associated size, paragraph indents and spacing, and the parts the document cannot
// hold, which are counted.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

QString read(const QByteArray& rtf, RtfDropped* dropped = nullptr) {
    QTextDocument doc;
    QString error;
    if (!ReadRtf(rtf, doc, dropped, &error))
        return QStringLiteral("<failed: %1>").arg(error);
    return rtfTestText(doc);
}

const QByteArray kSymbolFonts =
    R"({\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset2 Symbol;})"
    R"({\f2\fnil\fcharset2 Wingdings;}{\f3\fnil\fcharset0 Webdings;})"
    R"({\f4\fnil\fcharset2 Marlett;}{\f5\fnil\fcharset2 Wingdings 2;}})";

struct TextCase {
    const char* name;
    QByteArray body;
    QString text;
};

} // namespace

TEST(RtfFromOtherPrograms, symbolFontCharactersBecomeWhatTheFontDraws) {
    const TextCase cases[] = {
        {"Symbol 0xB7 as a byte", R"({\f1\'b7}\tab x)", u"\u2022\tx"_qs},
        {"Symbol letters are Greek", R"({\f1 abg})", u"\u03b1\u03b2\u03b3"_qs},
        {"Symbol as its private-use twin", R"({\f1\u-3913?})", u"\u2022"_qs},
        {"Wingdings 0xFC as U+F0FC", R"({\f2\u61692\'3f})", u"\u2713"_qs},
        {"Wingdings 0xA7 as a byte", R"({\f2\'a7})", u"\u25aa"_qs},
        {"Wingdings 0x9F beyond the BMP neighbours", R"({\f2\'9f\'d8})", u"\u2022\u2b9a"_qs},
        {"Webdings named without its charset", R"({\f3 a})", u"\u2714"_qs},
        {"Wingdings 2 ballot box", R"({\f5\'52})", u"\u2611"_qs},
        {"a space between Wingdings stays a space", R"({\f2 J J})", u"\u263a \u263a"_qs},
        {"another symbol font keeps what has no mapping", R"({\f4\'41})", u"\uf041"_qs},
        {"ordinary text around it is untouched", R"(a{\f1 a}a)", u"a\u03b1a"_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read("{\\rtf1\\ansi\\deff0" + kSymbolFonts + c.body + "}").toStdU32String(),
                  c.text.toStdU32String());
    }
}

TEST(RtfFromOtherPrograms, listItemsShowTheirLabelsFollowedByATab) {
    const QByteArray lists =
        R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ;}})"
        R"({\listlevel\levelnfc0{\leveltext\'02\'01.;}}\listid7})"
        R"({\list{\listlevel\levelnfc255}\listid8}})"
        R"({\*\listoverridetable{\listoverride\listid7\ls1}{\listoverride\listid8\ls2}})";
    const TextCase cases[] = {
        {"\\pntext in Symbol", R"({\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}a\par)",
         u"\u2022\ta"_qs},
        {"\\listtext numbered", R"(\ls1\ilvl1{\listtext 1.\tab}a\par{\listtext 2.\tab}b\par)",
         u"1.\ta\r\n2.\tb"_qs},
        {"\\listtext in an unknown font's private use", R"({\listtext\f4\'41\tab}a\par)",
         u"\u2022\ta"_qs},
        {"\\ls without \\listtext: bullet level", R"(\pard\ls1 a\par)", u"\u2022\ta"_qs},
        {"\\ls without \\listtext: numbered level",
         R"(\pard\ls1\ilvl1 a\par b\par\ls1\ilvl0 c\par\ls1\ilvl1 d\par)",
         u"1.\ta\r\n2.\tb\r\n\u2022\tc\r\n1.\td"_qs},
        {"a level without labels", R"(\pard\ls2 a\par)", u"a"_qs},
        {"\\pn bullet without \\pntext", R"({\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}a\par b\par)",
         u"\u2022\ta\r\nb"_qs},
        {"\\pard ends the list", R"(\ls1 a\par\pard b\par)", u"\u2022\ta\r\nb"_qs},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            read("{\\rtf1\\ansi\\deff0" + kSymbolFonts + lists + c.body + "}").toStdU32String(),
            c.text.toStdU32String());
    }
}

// ①②③ are double-byte pairs in code page 932 though not East Asian by their block: they take
// the \dbch size, as do pairs given as \uN with a two-byte fallback.
TEST(RtfFromOtherPrograms, doubleBytePairsTakeTheAssociatedProperties) {
    const QByteArray header =
        R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 MS Mincho;})"
        R"({\f1\froman\fcharset0 Century;}})";
    const QByteArray cases[] = {
        R"(\f0\fs21\dbch\af0\afs32\ab\loch a\'87\'40\'87\'41\'87\'42 b})",
        R"(\f0\fs21\dbch\af0\afs32\ab\loch a\uc2\u9312\'87\'40\u9313\'87\'41\u9314\'87\'42 b})",
    };
    for (const QByteArray& body : cases) {
        SCOPED_TRACE(body.constData());
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(header + body, doc));
        EXPECT_EQ(rtfTestText(doc), u"a\u2460\u2461\u2462 b"_qs);
        for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const bool circled = f.text().contains(u'\u2460');
            EXPECT_EQ(f.charFormat().fontPointSize(), circled ? 16.0 : 10.5)
                << f.text().toStdString();
            EXPECT_EQ(f.charFormat().fontWeight() == QFont::Bold, circled);
        }
    }
}

TEST(RtfFromOtherPrograms, indentsAndSpacingAreReadIntoBlockFormats) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(R"({\rtf1\ansi \pard\li720\fi-360\ri300\sb120\sa240 one\line two\par)"
                        R"(\pard plain\par})",
                        doc));
    ASSERT_EQ(doc.blockCount(), 3);
    const QTextBlockFormat first = doc.begin().blockFormat();
    EXPECT_DOUBLE_EQ(first.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(first.textIndent(), -24);
    EXPECT_DOUBLE_EQ(first.rightMargin(), 20);
    EXPECT_DOUBLE_EQ(first.topMargin(), 8);
    EXPECT_DOUBLE_EQ(first.bottomMargin(), 0) << "space after belongs to the paragraph's last line";
    const QTextBlockFormat second = doc.begin().next().blockFormat();
    EXPECT_DOUBLE_EQ(second.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(second.textIndent(), 0) << "the first-line indent is the first line's";
    EXPECT_DOUBLE_EQ(second.topMargin(), 0);
    EXPECT_DOUBLE_EQ(second.bottomMargin(), 16);
    const QTextBlockFormat plain = doc.lastBlock().blockFormat();
    EXPECT_EQ(plain.leftMargin() + plain.textIndent() + plain.topMargin(), 0);
}

TEST(RtfFromOtherPrograms, indentsAndSpacingSurviveSavingTwiceByteForByte) {
    const QByteArray original =
        R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}})"
        R"(\pard\li1234\fi-617\sb100 {\listtext 1.\tab}hanging\par)"
        R"(\pard\qc\ri500\sa333 centred\par\pard plain\par})";
    QTextDocument once;
    ASSERT_TRUE(ReadRtf(original, once));
    const QByteArray firstSave = WriteRtf(once);
    EXPECT_TRUE(firstSave.contains("\\li1234\\fi-617\\sb100")) << firstSave.constData();
    EXPECT_TRUE(firstSave.contains("\\qc\\ri500\\sa333")) << firstSave.constData();
    QTextDocument twice;
    ASSERT_TRUE(ReadRtf(firstSave, twice));
    EXPECT_EQ(WriteRtf(twice), firstSave);
}

TEST(RtfFromOtherPrograms, whatTheDocumentCannotHoldIsCounted) {
    struct Case {
        const char* name;
        QByteArray body;
        RtfDropped dropped;
        QString text;
    };
    const auto counts = [](int pictures, int objects, int tables, int headers, int footnotes,
                           int fields) {
        return RtfDropped{pictures, objects, tables, headers, footnotes, fields};
    };
    const Case cases[] = {
        {"plain text", R"(a\par b)", counts(0, 0, 0, 0, 0, 0), u"a\r\nb"_qs},
        {"two pictures and a table",
         R"({\pict\pngblip 00}a\par{\*\shppict{\pict 00}}{\nonshppict{\pict 00}})"
         R"(\trowd\cellx100\cellx200 x\cell y\cell\row\trowd\cellx100 z\cell\row\pard b)",
         counts(2, 0, 1, 0, 0, 0), u"a\r\nx\ty\r\nz\r\nb"_qs},
        {"two tables apart", R"(\trowd x\cell\row\pard a\par\trowd y\cell\row)",
         counts(0, 0, 2, 0, 0, 0), u"x\r\na\r\ny"_qs},
        {"an object's picture is the object's",
         R"({\object{\*\objdata 00}{\result{\pict 00}shown}})", counts(0, 1, 0, 0, 0, 0),
         u"shown"_qs},
        {"headers, footers and footnotes",
         R"({\header h}{\footerl f}a{\*\footnote n}b{\footnote m})", counts(0, 0, 0, 2, 2, 0),
         u"ab"_qs},
        {"a field keeps its result", R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})",
         counts(0, 0, 0, 0, 0, 1), u"link"_qs},
        {"a picture inside a skipped group is not the document's",
         R"({\*\generator {\pict 00}}{\stylesheet{\*\shppict{\pict 00}}}a)",
         counts(0, 0, 0, 0, 0, 0), u"a"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfDropped dropped;
        EXPECT_EQ(read("{\\rtf1\\ansi " + c.body + "}", &dropped), c.text);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(dropped.any(), !(c.dropped == RtfDropped()));
    }
}
