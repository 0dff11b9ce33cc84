#pragma once

#include "tate/VerticalShaper.h"

#include <QRawFont>
#include <vector>

class QPainter;
class VerticalLayout;
struct VerticalColumn;
struct VerticalItem;

// Paints the pages of a vertical layout on any painter: screen, printer or PDF. Characters are
// drawn as the glyphs HarfBuzz shaped, so the vertical forms come out wherever the page goes.
// Where the font has no vertical form, small kana and 、。 move to the upper right of their cell
// and brackets, dashes and the long vowel mark turn with the column.
class VerticalPainter {
public:
    explicit VerticalPainter(VerticalLayout& layout);

    // Paints a page that the layout has laid out, in points on the paper; the painter's
    // transform takes points to its device. Returns false when there is no such page.
    bool paintPage(QPainter& painter, int index);

private:
    void paintGrid(QPainter& painter);
    void paintFolio(QPainter& painter, int index);
    void paintItem(QPainter& painter, const VerticalColumn& column, const VerticalItem& item);
    // True when it drew glyphs that the font's character map does not lead to.
    bool paintUpright(QPainter& painter, const QRawFont& font, QStringView text, QPointF top,
                      qreal em);
    void keepCharacters(QPainter& painter, const VerticalItem& item, QStringView text, QPointF top,
                        qreal em);
    void paintSideways(QPainter& painter, const QRawFont& font, QStringView text, QPointF top,
                       qreal advance);
    void paintCombined(QPainter& painter, const QRawFont& font, QStringView text, QPointF top,
                       qreal em);
    const QRawFont& rawFont(const VerticalItem& item);

    VerticalLayout& layout_;
    VerticalShaper shaper_;
    std::vector<QRawFont> fonts_;
};
