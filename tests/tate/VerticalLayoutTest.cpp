#include "tate/VerticalLayout.h"

#include "editor/formats/ParagraphPieces.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A4 on its side with 20 mm margins: the manuscript grid's cells are then about 9 points.
const VerticalPageSetup Landscape{QSizeF(842, 595), QMarginsF(56.7, 56.7, 56.7, 56.7)};
const VerticalPageSetup Portrait{QSizeF(595, 842), QMarginsF(56.7, 56.7, 56.7, 56.7)};

QFont mincho(qreal points) {
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(points);
    return font;
}

VerticalLayout layoutOf(const QString& text, VerticalOptions options,
                        VerticalPageSetup setup = Landscape, qreal points = 10.5) {
    return VerticalLayout(
        std::make_shared<VerticalDocument>(VerticalDocument::FromPlainText(text, mincho(points))),
        setup, options);
}

QString textOf(const VerticalLayout& layout, const VerticalItem& item) {
    return layout.document().paragraphs.at(item.paragraph).text.mid(item.start, item.length);
}

// The text of every column of every page, page by page.
QList<QStringList> columnsOf(VerticalLayout& layout) {
    QList<QStringList> pages;
    for (int index = 0; layout.hasPage(index); ++index) {
        const VerticalPage& page = layout.page(index);
        QStringList columns;
        for (const VerticalColumn& column : page.columns) {
            QString text;
            for (int i = column.first; i < column.first + column.count; ++i) {
                text += textOf(layout, page.items[i]);
            }
            columns << text;
        }
        pages << columns;
    }
    return pages;
}

QString repeated(const QString& text, int times) {
    return text.repeated(times);
}

} // namespace

// Each row puts one character where a column of the 20-cell grid ends.
TEST(VerticalLayout, columnEndsKeepTheLineBreakingRules) {
    const QString a19 = repeated(QStringLiteral("あ"), 19);
    const QString a20 = repeated(QStringLiteral("あ"), 20);
    const struct {
        const char* name;
        QString text;
        bool hang;
        QString first;
        QString second;
    } rows[] = {
        {"an ordinary character begins the next column", a20 + QStringLiteral("い"), true, a20,
         QStringLiteral("い")},
        {"a closing bracket takes its character along", a19 + QStringLiteral("い」う"), true, a19,
         QStringLiteral("い」う")},
        {"。 hangs below the last cell", a20 + QStringLiteral("。う"), true,
         a20 + QStringLiteral("。"), QStringLiteral("う")},
        {"、 without hanging takes its character along", a20 + QStringLiteral("、う"), false, a19,
         QStringLiteral("あ、う")},
        {"。 does not hang when a bracket follows it", a20 + QStringLiteral("。」"), true, a19,
         QStringLiteral("あ。」")},
        {"a small kana takes its character along", a19 + QStringLiteral("きょう"), true, a19,
         QStringLiteral("きょう")},
        {"ー takes its character along", a19 + QStringLiteral("カーテン"), true, a19,
         QStringLiteral("カーテン")},
        {"々 takes its character along", a19 + QStringLiteral("人々"), true, a19,
         QStringLiteral("人々")},
        {"an opening bracket never ends a column", a19 + QStringLiteral("「い」"), true, a19,
         QStringLiteral("「い」")},
        {"two rules at once move two characters",
         repeated(QStringLiteral("あ"), 18) + QStringLiteral("「い」」"), true,
         repeated(QStringLiteral("あ"), 18), QStringLiteral("「い」」")},
        {"a column of closing brackets breaks where it is full", repeated(QStringLiteral("」"), 21),
         true, repeated(QStringLiteral("」"), 20), QStringLiteral("」")},
    };
    for (const auto& row : rows) {
        VerticalOptions options;
        options.style = VerticalStyle::Manuscript;
        options.hangPunctuation = row.hang;
        VerticalLayout layout = layoutOf(row.text, options);
        const QList<QStringList> pages = columnsOf(layout);
        ASSERT_EQ(pages.size(), 1) << row.name;
        ASSERT_EQ(pages[0].size(), 2) << row.name;
        EXPECT_EQ(pages[0][0], row.first) << row.name;
        EXPECT_EQ(pages[0][1], row.second) << row.name;
    }
}

TEST(VerticalLayout, manuscriptPutsOneCharacterInEachCellFromTheIndent) {
    VerticalOptions options;
    options.style = VerticalStyle::Manuscript;
    VerticalLayout layout = layoutOf(QStringLiteral("　吾輩は猫である。\n\n12月"), options);
    ASSERT_TRUE(layout.hasPage(0));
    const VerticalPage& page = layout.page(0);
    const qreal cell = layout.cellSize();
    EXPECT_NEAR(cell, (595 - 2 * 56.7) / 20, 0.01); // the height decides on A4 on its side
    ASSERT_EQ(page.columns.size(), 3);              // the blank line is a column of its own
    const VerticalColumn& first = page.columns[0];
    ASSERT_EQ(first.count, 9);
    for (int i = 0; i < first.count; ++i) {
        EXPECT_NEAR(page.items[i].y, i * cell, 0.01);
        EXPECT_NEAR(page.items[i].advance, cell, 0.01);
    }
    EXPECT_EQ(textOf(layout, page.items[0]), QStringLiteral("　"));
    EXPECT_EQ(page.columns[1].count, 0);
    // 12 shares one cell; the columns step right to left across the fold.
    const VerticalItem& twelve = page.items[first.count];
    EXPECT_EQ(textOf(layout, twelve), QStringLiteral("12"));
    EXPECT_EQ(twelve.kind, UnitKind::Combined);
    EXPECT_NEAR(twelve.advance, cell, 0.01);
    EXPECT_GT(page.columns[0].centre, page.columns[1].centre);
    EXPECT_GT(page.columns[1].centre, page.columns[2].centre);
    EXPECT_LT(layout.columnRight(10), layout.foldRect().left() + 0.01);
    EXPECT_GT(layout.columnRight(9) - cell, layout.foldRect().right() - 0.01);
}

TEST(VerticalLayout, manuscriptPagesHoldTwentyColumnsOfTwentyCells) {
    VerticalOptions options;
    options.style = VerticalStyle::Manuscript;
    VerticalLayout layout = layoutOf(repeated(QStringLiteral("字"), 401), options);
    EXPECT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.page(0).columns.size(), 20);
    EXPECT_EQ(layout.page(0).items.size(), 400);
    const QList<QStringList> pages = columnsOf(layout);
    EXPECT_EQ(pages[1], QStringList{QStringLiteral("字")});
}

// Whatever the layout, every character comes out once, in order, and stays on its page.
TEST(VerticalLayout, bodyColumnsFillThePageAndBreakOntoTheNext) {
    QString text;
    for (int i = 0; i < 60; ++i) {
        text += QStringLiteral("　第%1段。「吾輩は猫である」と、Version 2026 は言った!? "
                               "ちょっとー待って。\t々\n")
                    .arg(i);
    }
    for (const VerticalStyle style : {VerticalStyle::Body, VerticalStyle::Manuscript}) {
        VerticalOptions options;
        options.style = style;
        VerticalLayout layout = layoutOf(text, options, Portrait, 12);
        ASSERT_GT(layout.pageCount(), 1);
        QString joined;
        int lastParagraph = 0;
        for (int index = 0; index < layout.pageCount(); ++index) {
            const VerticalPage& page = layout.page(index);
            qreal previousCentre = 1e9;
            for (const VerticalColumn& column : page.columns) {
                EXPECT_LT(column.centre, previousCentre);
                EXPECT_GT(column.centre - column.size / 2, layout.area().left() - 0.01);
                previousCentre = column.centre;
                for (int i = column.first; i < column.first + column.count; ++i) {
                    const VerticalItem& item = page.items[i];
                    if (item.paragraph != lastParagraph) {
                        joined += QLatin1Char('\n');
                        lastParagraph = item.paragraph;
                    }
                    joined += textOf(layout, item);
                }
            }
        }
        EXPECT_EQ(joined + QLatin1Char('\n'), text);
        if (style == VerticalStyle::Body) {
            // 12-point type down a 728-point column: 60 cells and no more.
            const VerticalPage& first = layout.page(0);
            const VerticalItem& last =
                first.items[first.columns[0].first + first.columns[0].count - 1];
            EXPECT_LE(last.y + last.advance, layout.area().height() + 0.01);
            EXPECT_NEAR(first.columns[0].centre - first.columns[1].centre, 12 * 1.75, 0.01);
        }
    }
}

TEST(VerticalLayout, aBodyColumnCutShortByTheRulesStillEndsWithTheFullOnes) {
    // 12-point type down a 728-point column: 60 cells. The second paragraph's 」 would begin
    // a column, so its column carries 59 characters spread over the 60 cells.
    const QString full = repeated(QStringLiteral("あ"), 61);
    const QString cut = repeated(QStringLiteral("あ"), 60) + QStringLiteral("」");
    VerticalLayout layout = layoutOf(full + QLatin1Char('\n') + cut, {}, Portrait, 12);
    ASSERT_TRUE(layout.hasPage(0));
    const VerticalPage& page = layout.page(0);
    ASSERT_EQ(page.columns.size(), 4);
    auto foot = [&](const VerticalColumn& column) {
        const VerticalItem& last = page.items[column.first + column.count - 1];
        return last.y + last.advance;
    };
    EXPECT_EQ(page.columns[0].count, 60);
    EXPECT_EQ(page.columns[2].count, 59);
    EXPECT_NEAR(foot(page.columns[2]), foot(page.columns[0]), 0.01);
    const VerticalItem* items = &page.items[page.columns[2].first];
    EXPECT_GT(items[1].y - items[0].y, 12); // the gaps grew evenly
    EXPECT_NEAR(items[2].y - items[1].y, items[1].y - items[0].y, 0.01);
    EXPECT_EQ(columnsOf(layout)[0][3], QStringLiteral("あ」"));
}

// A letter: the date centred, the signature right-aligned in the editor.
TEST(VerticalLayout, centredAndRightAlignedParagraphsStandInTheMiddleAndAtTheFoot) {
    QTextDocument letter;
    letter.setDefaultFont(mincho(10.5));
    letter.setPlainText(QStringLiteral("拝啓\n令和八年\n山田太郎"));
    QTextCursor cursor(letter.findBlockByNumber(1));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor = QTextCursor(letter.findBlockByNumber(2));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    for (const VerticalStyle style : {VerticalStyle::Body, VerticalStyle::Manuscript}) {
        VerticalOptions options;
        options.style = style;
        VerticalLayout layout(
            std::make_shared<VerticalDocument>(VerticalDocument::FromTextDocument(letter)),
            Landscape, options);
        ASSERT_TRUE(layout.hasPage(0));
        const VerticalPage& page = layout.page(0);
        ASSERT_EQ(page.columns.size(), 3);
        const qreal length =
            style == VerticalStyle::Body ? layout.area().height() : 20 * layout.cellSize();
        const qreal step = style == VerticalStyle::Body ? 10.5 : layout.cellSize();
        EXPECT_EQ(page.items[0].y, 0);
        const VerticalItem& date = page.items[2];
        EXPECT_NEAR(date.y, length - (date.y + 4 * step), step) << "centred";
        const VerticalItem& name = page.items.last();
        EXPECT_NEAR(name.y + name.advance, length, 0.01) << "at the foot";
        if (style == VerticalStyle::Manuscript) {
            EXPECT_NEAR(std::remainder(date.y, step), 0, 0.01) << "in whole cells";
        }
    }
}

TEST(VerticalLayout, aWordLongerThanTheColumnIsCutToFit) {
    VerticalOptions options;
    options.style = VerticalStyle::Manuscript;
    VerticalLayout layout = layoutOf(QString(200, QLatin1Char('x')), options);
    const QList<QStringList> pages = columnsOf(layout);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_GT(pages[0].size(), 1);
    EXPECT_EQ(pages[0].join(QString()), QString(200, QLatin1Char('x')));
}

TEST(VerticalLayout, pagesAreLaidOutOnlyAsFarAsAsked) {
    VerticalOptions options;
    options.style = VerticalStyle::Manuscript;
    VerticalLayout layout = layoutOf(repeated(QStringLiteral("字"), 400 * 50), options);
    ASSERT_TRUE(layout.hasPage(1));
    EXPECT_EQ(layout.pagesLaidOut(), 2);
    EXPECT_FALSE(layout.complete());
    EXPECT_EQ(layout.pageCount(), 50);
    EXPECT_FALSE(layout.hasPage(50));
}

// The editing area holds a long paragraph in pieces; vertical writing reads it as the one
// paragraph it is, with its runs where they stand in it.
TEST(VerticalDocument, thePiecesOfALongParagraphAreOneParagraph) {
    const QString line = repeated(QStringLiteral("縦書きの長い段落。"), 2000);
    QTextDocument document;
    document.setPlainText(line + QStringLiteral("\n次の段落"));
    ASSERT_TRUE(ParagraphPieces::Split(document, 0, document.characterCount()));
    QTextCursor bold(document.findBlockByNumber(2));
    bold.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);

    const VerticalDocument vertical = VerticalDocument::FromTextDocument(document);
    ASSERT_EQ(vertical.paragraphs.size(), 2);
    const auto& paragraph = vertical.paragraphs[0];
    EXPECT_EQ(paragraph.text, line);
    int covered = 0;
    for (const auto& run : paragraph.runs) {
        EXPECT_EQ(run.start, covered);
        covered += run.length;
        const bool inBoldPiece = run.start >= document.findBlockByNumber(2).position() - 2 &&
                                 run.start < document.findBlockByNumber(3).position() - 3;
        EXPECT_EQ(vertical.styles[run.style].font.bold(), inBoldPiece) << run.start;
    }
    EXPECT_EQ(covered, line.size());
    EXPECT_EQ(vertical.paragraphs[1].text, QStringLiteral("次の段落"));
}
