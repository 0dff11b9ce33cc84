/*
 * Checks where VerticalPainter puts ink for a one-unit document. paintFirstUnit lays the text out
 * at 40 pt on a 300 × 400 page with 20-point margins and paints page 0 into a white image. It then
 * works out the first item's cell from the layout's own numbers and collects the dark pixels
 * around that cell. The tests compare the ink's bounding box with the cell: its centre, its
 * proportions and whether it stays inside.
 */
#include "tate/VerticalPainter.h"
#include "tate/VerticalLayout.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr qreal Scale = 2; // pixels per point
// Serves both as the font's point size and as the cell's width, so the cell is one em wide.
constexpr qreal Em = 40;

struct Cell {
    QRectF box; // the first unit's room in the column, in pixels
    QRect ink;  // where it left ink
};

// A document of one unit, painted large in the body layout.
Cell paintFirstUnit(const QString& text) {
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(Em);
    auto document = std::make_shared<VerticalDocument>(VerticalDocument::FromPlainText(text, font));
    // Default options, so this is the body layout and not the manuscript one.
    VerticalLayout layout(document, {QSizeF(300, 400), QMarginsF(20, 20, 20, 20)}, {});
    VerticalPainter pages(layout);
    // Paper size times Scale gives the bitmap size; the painter is scaled by the same factor
    // below, so the layout can paint in points.
    QImage image((layout.setup().paper * Scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(Scale, Scale);
    // EXPECT rather than ASSERT, so the ink search still runs and reports what it found if
    // painting returns false.
    EXPECT_TRUE(pages.paintPage(painter, 0));
    painter.end();

    const VerticalPage& page = layout.page(0);
    const VerticalItem& item = page.items.at(0);
    // The cell is centred on column 0's centre line and starts at the layout area's top plus the
    // item's y. Its height is the item's advance. For example, a centre at 250 gives x from 230 to
    // 270 points, which is 460 to 540 pixels.
    const QRectF box(QPointF(page.columns[0].centre - Em / 2, layout.area().top() + item.y),
                     QSizeF(Em, item.advance));
    const QRectF pixels(box.topLeft() * Scale, box.size() * Scale);
    QRect ink;
    // Only the unit's own room and a little around it: the folio stays out.
    const QRect search = pixels.adjusted(-8, -8, 8, 8).toRect() & image.rect();
    for (int y = search.top(); y <= search.bottom(); ++y) {
        for (int x = search.left(); x <= search.right(); ++x) {
            // A pixel counts as ink when its grey level is below half of white.
            if (qGray(image.pixel(x, y)) < 128) {
                // Uniting one-pixel rects builds the bounding box of every dark pixel. A null
                // QRect contributes nothing, so the first dark pixel sets it.
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return {pixels, ink};
}

} // namespace

// Image y grows downward, so an ink centre with a smaller y than the cell's centre lies in the
// upper half.
TEST(VerticalPainter, punctuationSitsInTheUpperRightOfItsCell) {
    for (const QString& mark : {QStringLiteral("。"), QStringLiteral("、")}) {
        const Cell cell = paintFirstUnit(mark);
        ASSERT_FALSE(cell.ink.isEmpty()) << mark.toStdString();
        EXPECT_GT(cell.ink.center().x(), cell.box.center().x()) << mark.toStdString();
        EXPECT_LT(cell.ink.center().y(), cell.box.center().y()) << mark.toStdString();
        EXPECT_TRUE(cell.box.contains(cell.ink)) << mark.toStdString();
    }
}

TEST(VerticalPainter, marksAlongTheLineRunDownTheColumn) {
    const struct {
        const char* name;
        QString text;
        bool tall;
    } rows[] = {
        {"ー runs down", QStringLiteral("ー"), true},
        {"… runs down", QStringLiteral("…"), true},
        {"2026 is turned, so it is taller than wide", QStringLiteral("2026"), true},
        {"12 side by side is wider than tall", QStringLiteral("12"), false},
    };
    for (const auto& row : rows) {
        const Cell cell = paintFirstUnit(row.text);
        ASSERT_FALSE(cell.ink.isEmpty()) << row.name;
        // The tall flag must match the ink's aspect: ー, … and the turned 2026 come out taller than
        // wide, while 12 set side by side comes out wider.
        EXPECT_EQ(cell.ink.height() > cell.ink.width(), row.tall)
            << row.name << ": " << cell.ink.width() << " x " << cell.ink.height();
        // Whatever the unit, it stays on the column's centre line and within its room.
        EXPECT_NEAR(cell.ink.center().x(), cell.box.center().x(), Em * Scale * 0.2) << row.name;
        // Two pixels, or one point, of slack around the cell.
        EXPECT_TRUE(cell.box.adjusted(-2, -2, 2, 2).contains(cell.ink)) << row.name;
    }
}
