// The RTF writer: what it writes, and that reading it back gives the same text and formatting.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QColor>
#include <QFont>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

const QString kBase = QStringLiteral("ＭＳ Ｐゴシック");

QByteArray writeText(const QString& text, const QTextCharFormat& format = {}) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(text, format);
    return WriteRtf(doc);
}

TEST(RtfWriter, headerHasCodePage932DefaultFontAndLanguage) {
    const QByteArray rtf = writeText("x");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg932\\deff0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\deflang1041"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
                             "\\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\uc1"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
}

TEST(RtfWriter, japaneseAsCp932PairsAndTheRestAsUnicode) {
    const QByteArray rtf = writeText(QStringLiteral("あ表ｱé𠮷😀"));
    EXPECT_TRUE(rtf.contains("\\'82\\'a0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'95\\'5c"));
    EXPECT_TRUE(rtf.contains("\\'b1")); // half-width katakana: one byte
    EXPECT_TRUE(rtf.contains("\\u233?"));
    EXPECT_TRUE(rtf.contains("\\u-10174?\\u-8265?")); // U+20BB7 as a surrogate pair
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")); // U+1F600
}

TEST(RtfWriter, escapesSyntaxCharactersAndTabs) {
    const QByteArray rtf = writeText(QStringLiteral("a{b}c\\d\te"));
    EXPECT_TRUE(rtf.contains("a\\{b\\}c\\\\d\\tab e")) << rtf.toStdString();
}

TEST(RtfWriter, sizesRoundToHalfPointsWithHalvesDown) {
    const struct {
        double points;
        const char* word;
    } rows[] = {{11.25, "\\fs22"}, {10.5, "\\fs21"}, {11.75, "\\fs23"}, {12, "\\fs24"},
                {9.1, "\\fs18"},   {9.3, "\\fs19"},  {72, "\\fs144"}};
    for (const auto& row : rows) {
        QTextCharFormat f;
        f.setFontPointSize(row.points);
        EXPECT_TRUE(writeText("x", f).contains(QByteArray(row.word) + " x")) << row.points;
    }
    // No size: the base size 11.25 pt.
    EXPECT_TRUE(writeText("x").contains("\\fs22 x"));
}

TEST(RtfWriter, fontsGetCharsetsAndColoursATable) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat arial;
    arial.setFontFamilies({"Arial"});
    c.insertText("abc", arial);
    QTextCharFormat mincho;
    mincho.setFontFamilies({"ＭＳ 明朝"});
    mincho.setForeground(QColor(255, 0, 0));
    c.insertText("def", mincho);
    QTextCharFormat arialJapanese = arial;
    arialJapanese.setForeground(QColor(0, 128, 255));
    c.insertText("日本", arialJapanese);
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset0 Arial;}")) << rtf.toStdString();
    EXPECT_TRUE(
        rtf.contains("{\\f2\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}"));
    EXPECT_TRUE(rtf.contains("{\\f3\\fnil\\fcharset128 Arial;}"));
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"));
}

// A generated document that uses every attribute the editing area holds.
void generate(QTextDocument& doc, quint32 seed, int lines = 60) {
    QRandomGenerator rng(seed);
    const QStringList families = {QString(),        kBase,      "Arial", "ＭＳ 明朝", "Courier New",
                                  "HG丸ｺﾞｼｯｸM-PRO", "IPAGothic"};
    const QStringList pieces = {"abc ", "日本語の文章", "ｶﾀｶﾅ",       "{brace}", "back\\slash",
                                "\t",   "①～",          "𠮷",         "😀",       "é ü ß",
                                "Ω",    "“quote”",      "表ソ能申十", "0123"};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                    Qt::AlignJustify};
    const QColor colours[] = {QColor(), QColor(255, 0, 0), QColor(0, 128, 0), QColor(1, 2, 3)};
    QTextCursor c(&doc);
    for (int line = 0; line < lines; ++line) {
        QTextBlockFormat bf;
        bf.setAlignment(aligns[rng.bounded(4)]);
        if (line == 0)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        const int runs = int(rng.bounded(6)); // some lines stay empty
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat f;
            const QString family = families[int(rng.bounded(families.size()))];
            if (!family.isEmpty())
                f.setFontFamilies({family});
            if (rng.bounded(3))
                f.setFontPointSize(double(rng.bounded(8, 72)) / 2.0);
            if (rng.bounded(2))
                f.setFontWeight(QFont::Bold);
            if (rng.bounded(2))
                f.setFontItalic(true);
            if (rng.bounded(3) == 0)
                f.setFontUnderline(true);
            if (rng.bounded(4) == 0)
                f.setFontStrikeOut(true);
            const QColor colour = colours[rng.bounded(4)];
            if (colour.isValid())
                f.setForeground(colour);
            c.insertText(pieces[int(rng.bounded(pieces.size()))], f);
        }
    }
}

struct Look {
    QString family;
    double size;
    bool bold, italic, underline, strike;
    QRgb colour;
    bool operator==(const Look& o) const {
        return family == o.family && size == o.size && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && colour == o.colour;
    }
};

// How a character looks; no family is the base font, no size the base size as written (11 pt).
Look lookOf(const QTextCharFormat& f) {
    QString family;
    const QStringList families = f.fontFamilies().toStringList();
    family = families.isEmpty() ? kBase : families.first();
    return {family,
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 11.0,
            f.fontWeight() > QFont::Medium,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgb() : 0};
}

// Reads what `original` writes back and compares text, alignment and every character's look.
void expectReadBackTheSame(QTextDocument& original) {
    const QByteArray rtf = WriteRtf(original);
    QTextDocument back;
    QString error;
    ASSERT_TRUE(ReadRtf(rtf, back, &error)) << error.toStdString();
    ASSERT_EQ(back.blockCount(), original.blockCount());
    EXPECT_EQ(rtfTestText(back), rtfTestText(original));
    QTextBlock a = original.begin();
    QTextBlock b = back.begin();
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        EXPECT_EQ(int(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask),
                  int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
            << "line " << a.blockNumber();
        ASSERT_EQ(a.text(), b.text());
        // Character by character (run boundaries may differ where looks are equal).
        for (int i = 0; i < a.length() - 1; ++i) {
            QTextCursor ca(&original), cb(&back);
            ca.setPosition(a.position() + i + 1);
            cb.setPosition(b.position() + i + 1);
            ASSERT_TRUE(lookOf(ca.charFormat()) == lookOf(cb.charFormat()))
                << "line " << a.blockNumber() << " char " << i << " "
                << lookOf(ca.charFormat()).family.toStdString() << " vs "
                << lookOf(cb.charFormat()).family.toStdString();
        }
    }
    // Written again, the same bytes.
    EXPECT_EQ(WriteRtf(back), rtf);
}

TEST(RtfWriter, readingBackGivesTheSameTextAndFormatting) {
    for (quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        QTextDocument original;
        generate(original, seed);
        expectReadBackTheSame(original);
    }
}

// A file this large is read on a second thread and goes into the document in pieces.
TEST(RtfWriter, aLargeDocumentReadsBackTheSame) {
    QTextDocument original;
    generate(original, 4, 6000);
    ASSERT_GT(WriteRtf(original).size(), 512 * 1024);
    expectReadBackTheSame(original);
}

TEST(RtfWriter, emptyDocumentAndEmptyLastLineSurvive) {
    for (const QString& text :
         {QString(), QStringLiteral("a\n"), QStringLiteral("\n\n"), QStringLiteral("a\n\nb")}) {
        QTextDocument doc;
        doc.setPlainText(text);
        QTextDocument back;
        ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
        EXPECT_EQ(back.toPlainText(), text);
        EXPECT_EQ(back.blockCount(), doc.blockCount());
    }
}

} // namespace

// A font name holding what a font table cannot (a control character, a semicolon given as a hex
// byte) is read as the writer writes it: text in it reads back the same, and a symbol font under
// such a name is one when first read too.
TEST(RtfWriter, fontNamesWithControlsOrSemicolonsReadBackTheSame) {
    for (const char* rtf : {"{\\rtf1{\\fonttbl{\\f2\\fcharset0 Sym\x7f\x7f"
                            "bol;}}\\f2 bl\\'df}",
                            "{\\rtf1{\\fonttbl{\\f2\\fcharset0 Wing\\'3bdings;}}\\f2 \\'fc}",
                            "{\\rtf1{\\fonttbl{\\f2\\fcharset0 Ari\\u133?al;}}\\f2 text}"}) {
        SCOPED_TRACE(rtf);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtf, doc));
        QTextDocument back;
        ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
        EXPECT_EQ(rtfTestText(back), rtfTestText(doc));
    }
    QTextDocument symbol;
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\fonttbl{\\f2\\fcharset0 Sym\x7f"
                        "bol;}}\\f2 bl}",
                        symbol));
    EXPECT_EQ(rtfTestText(symbol), QStringLiteral("βλ"));
}
