#include "tate/VerticalPainter.h"

#include "tate/CharClass.h"
#include "tate/VerticalLayout.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// The lines of the manuscript grid.
const QColor GridColour(0xB0, 0x3A, 0x2E);

void drawGlyphs(QPainter& painter, const QRawFont& font, const QList<VerticalShaper::Glyph>& glyphs,
                QPointF pen) {
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const VerticalShaper::Glyph& glyph : glyphs) {
        indexes.append(glyph.index);
        positions.append(pen + glyph.offset);
        pen += glyph.advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

qreal widthOf(const QList<VerticalShaper::Glyph>& glyphs) {
    qreal width = 0;
    for (const VerticalShaper::Glyph& glyph : glyphs) {
        width += glyph.advance.x();
    }
    return width;
}

} // namespace

VerticalPainter::VerticalPainter(VerticalLayout& layout)
    : layout_(layout)
    , fonts_(layout.document().styles.size()) {}

const QRawFont& VerticalPainter::rawFont(const VerticalItem& item) {
    const bool manuscript = layout_.options().style == VerticalStyle::Manuscript;
    QRawFont& font = fonts_.at(manuscript ? 0 : item.style);
    if (!font.isValid()) {
        font = QRawFont::fromFont(layout_.fontOf(item), QFontDatabase::Japanese);
        font.setPixelSize(layout_.emOf(item));
    }
    return font;
}

bool VerticalPainter::paintPage(QPainter& painter, int index) {
    if (!layout_.hasPage(index)) {
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (layout_.options().style == VerticalStyle::Manuscript) {
        paintGrid(painter);
    }
    const VerticalPage& page = layout_.page(index);
    for (const VerticalColumn& column : page.columns) {
        for (int i = column.first; i < column.first + column.count; ++i) {
            paintItem(painter, column, page.items.at(i));
        }
    }
    paintFolio(painter, index);
    painter.restore();
    return true;
}

void VerticalPainter::paintItem(QPainter& painter, const VerticalColumn& column,
                                const VerticalItem& item) {
    if (item.kind == UnitKind::Tab) {
        return;
    }
    const QStringView text = QStringView(layout_.document().paragraphs.at(item.paragraph).text)
                                 .mid(item.start, item.length);
    const qreal top =
        (layout_.options().style == VerticalStyle::Manuscript ? layout_.gridRect().top()
                                                              : layout_.area().top()) +
        item.y;
    const qreal em = layout_.emOf(item);
    const QRawFont& font = rawFont(item);
    painter.setPen(layout_.document().styles.at(item.style).colour);
    switch (item.kind) {
    case UnitKind::Upright: {
        const QPointF cell(column.centre, top + (item.advance - em) / 2);
        if (paintUpright(painter, font, text, cell, em) &&
            (painter.device()->devType() == QInternal::Printer ||
             painter.paintEngine()->type() == QPaintEngine::Pdf)) {
            keepCharacters(painter, item, text, cell, em);
        }
        break;
    }
    case UnitKind::Sideways:
        paintSideways(painter, font, text, QPointF(column.centre, top), item.advance);
        break;
    case UnitKind::Combined:
        paintCombined(painter, font, text, QPointF(column.centre, top + (item.advance - em) / 2),
                      em);
        break;
    case UnitKind::Tab:
        break;
    }
}

bool VerticalPainter::paintUpright(QPainter& painter, const QRawFont& font, QStringView text,
                                   QPointF top, qreal em) {
    const QList<VerticalShaper::Glyph> glyphs =
        shaper_.shape(font, text, VerticalShaper::Direction::TopToBottom);
    const char32_t c = text.toUcs4().value(0);
    const QList<quint32> horizontal = font.glyphIndexesForString(text.toString());
    const bool noVerticalForm =
        glyphs.size() == 1 && !horizontal.isEmpty() && glyphs[0].index == horizontal[0];
    if (noVerticalForm && CharClass::TurnsWithoutVerticalForm(c)) {
        // The horizontal form turned a quarter clockwise about the centre of its cell.
        const QList<VerticalShaper::Glyph> flat =
            shaper_.shape(font, text, VerticalShaper::Direction::LeftToRight);
        painter.save();
        painter.translate(top.x(), top.y() + em / 2);
        painter.rotate(90);
        drawGlyphs(painter, font, flat,
                   QPointF(-widthOf(flat) / 2, (font.ascent() - font.descent()) / 2));
        painter.restore();
        return false;
    }
    QPointF shift;
    if (noVerticalForm && CharClass::Hangs(c)) {
        shift = QPointF(em * 0.55, -em * 0.55);
    } else if (noVerticalForm && CharClass::SmallKana(c)) {
        shift = QPointF(em * 0.1, -em * 0.1);
    }
    drawGlyphs(painter, font, glyphs, top + shift);
    if (glyphs.size() != horizontal.size()) {
        return true;
    }
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].index != horizontal[i]) {
            return true;
        }
    }
    return false;
}

void VerticalPainter::keepCharacters(QPainter& painter, const VerticalItem& item, QStringView text,
                                     QPointF top, qreal em) {
    QFont font = layout_.fontOf(item);
    font.setPixelSize(std::max(1, qRound(em)));
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 0));
    painter.drawText(QPointF(top.x() - em / 2, top.y() + em * 0.88), text.toString());
    painter.restore();
}

void VerticalPainter::paintSideways(QPainter& painter, const QRawFont& font, QStringView text,
                                    QPointF top, qreal advance) {
    const QList<VerticalShaper::Glyph> glyphs =
        shaper_.shape(font, text, VerticalShaper::Direction::LeftToRight);
    painter.save();
    painter.translate(top);
    painter.rotate(90);
    // Turned clockwise, the letters' tops face right; the text body sits on the centre line.
    drawGlyphs(painter, font, glyphs,
               QPointF((advance - widthOf(glyphs)) / 2, (font.ascent() - font.descent()) / 2));
    painter.restore();
}

void VerticalPainter::paintCombined(QPainter& painter, const QRawFont& font, QStringView text,
                                    QPointF top, qreal em) {
    const QList<VerticalShaper::Glyph> glyphs =
        shaper_.shape(font, text, VerticalShaper::Direction::LeftToRight);
    const qreal width = widthOf(glyphs);
    const qreal squeeze = width > em * 0.95 ? em * 0.95 / width : 1.0;
    painter.save();
    painter.translate(top.x() - width * squeeze / 2,
                      top.y() + em / 2 + (font.ascent() - font.descent()) / 2);
    painter.scale(squeeze, 1);
    drawGlyphs(painter, font, glyphs, QPointF(0, 0));
    painter.restore();
}

void VerticalPainter::paintGrid(QPainter& painter) {
    const QRectF grid = layout_.gridRect();
    const qreal cell = layout_.cellSize();
    QPen thin(GridColour, cell * 0.03);
    painter.setPen(thin);
    painter.setBrush(Qt::NoBrush);
    for (int column = 0; column < VerticalLayout::GridColumns; ++column) {
        const qreal right = layout_.columnRight(column);
        painter.drawRect(QRectF(right - cell, grid.top(), cell, grid.height()));
        for (int row = 1; row < VerticalLayout::GridCells; ++row) {
            const qreal y = grid.top() + row * cell;
            painter.drawLine(QPointF(right - cell, y), QPointF(right, y));
        }
    }
    painter.setPen(QPen(GridColour, cell * 0.08));
    painter.drawRect(grid.adjusted(-cell * 0.15, -cell * 0.15, cell * 0.15, cell * 0.15));

    // The fold: two marks shaped like a fish's tail point to where the sheet folds.
    const QRectF fold = layout_.foldRect();
    painter.setPen(thin);
    painter.drawLine(QPointF(fold.left(), grid.top()), QPointF(fold.left(), grid.bottom()));
    painter.drawLine(QPointF(fold.right(), grid.top()), QPointF(fold.right(), grid.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(GridColour);
    const qreal mark = cell * 1.2;
    for (const bool upper : {true, false}) {
        const qreal edge = upper ? fold.top() + cell * 2 : fold.bottom() - cell * 2;
        const qreal tip = upper ? edge + mark * 0.5 : edge - mark * 0.5;
        const qreal back = upper ? edge - mark * 0.2 : edge + mark * 0.2;
        QPainterPath tail;
        tail.moveTo(fold.left(), back);
        tail.lineTo(fold.right(), back);
        tail.lineTo(fold.right(), tip);
        tail.lineTo(fold.center().x(), edge);
        tail.lineTo(fold.left(), tip);
        tail.closeSubpath();
        painter.drawPath(tail);
    }
    painter.setBrush(Qt::NoBrush);
}

void VerticalPainter::paintFolio(QPainter& painter, int index) {
    const bool manuscript = layout_.options().style == VerticalStyle::Manuscript;
    const QRectF area = layout_.area();
    const QRectF paper(QPointF(0, 0), layout_.setup().paper);
    const qreal centre = manuscript ? layout_.foldRect().center().x() : area.center().x();
    const qreal below =
        manuscript ? layout_.gridRect().bottom() + layout_.cellSize() * 1.2 : area.bottom();
    QFont font = layout_.document().styles.value(0).font;
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(manuscript ? GridColour : QColor(Qt::black));
    const QRectF box(centre - 50, below, 100, std::max<qreal>(paper.bottom() - below, 0) * 0.6);
    painter.drawText(box, Qt::AlignCenter, QString::number(index + 1));
}
