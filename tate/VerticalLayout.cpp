#include "tate/VerticalLayout.h"

#include "tate/CharClass.h"

#include <cmath>

namespace {

// The space between columns of the body, as a share of the character size.
constexpr qreal ColumnGap = 0.75;
// The manuscript grid: the narrow space between columns and the fold, in cells; the character
// size in a cell.
constexpr qreal GridGap = 0.3;
constexpr qreal GridFold = 1.6;
constexpr qreal GridEm = 0.8;
// What metrics are measured at, in pixels, to keep their rounding small.
constexpr int MeasuringSize = 1000;

char32_t firstChar(QStringView text) {
    return text.isEmpty() ? 0 : QStringView(text).toUcs4().value(0);
}

char32_t lastChar(QStringView text) {
    if (text.isEmpty()) {
        return 0;
    }
    const QChar c = text.back();
    if (c.isLowSurrogate() && text.size() > 1) {
        return QChar::surrogateToUcs4(text[text.size() - 2], c);
    }
    return c.unicode();
}

} // namespace

VerticalLayout::VerticalLayout(std::shared_ptr<const VerticalDocument> document,
                               VerticalPageSetup setup, VerticalOptions options)
    : document_(std::move(document))
    , setup_(setup)
    , options_(options)
    , metrics_(document_->styles.size()) {
    const QRectF text = area();
    cell_ = std::min(text.height() / GridCells,
                     text.width() / (GridColumns + (GridColumns - 2) * GridGap + GridFold));
    done_ = document_->paragraphs.isEmpty();
}

QRectF VerticalLayout::area() const {
    return QRectF(QPointF(0, 0), setup_.paper).marginsRemoved(setup_.margins);
}

QRectF VerticalLayout::gridRect() const {
    const QSizeF size(cell_ * (GridColumns + (GridColumns - 2) * GridGap + GridFold),
                      cell_ * GridCells);
    QRectF grid(QPointF(0, 0), size);
    grid.moveCenter(area().center());
    return grid;
}

qreal VerticalLayout::columnRight(int column) const {
    const qreal right = gridRect().right() - column * cell_ * (1 + GridGap);
    return column >= GridColumns / 2 ? right - cell_ * (GridFold - GridGap) : right;
}

QRectF VerticalLayout::foldRect() const {
    const QRectF grid = gridRect();
    const qreal right = columnRight(GridColumns / 2 - 1) - cell_;
    return QRectF(right - cell_ * GridFold, grid.top(), cell_ * GridFold, grid.height());
}

QFont VerticalLayout::fontOf(const VerticalItem& item) const {
    if (options_.style == VerticalStyle::Manuscript) {
        QFont font = document_->styles.value(0).font;
        font.setPointSizeF(cell_ * GridEm);
        return font;
    }
    return document_->styles.at(item.style).font;
}

qreal VerticalLayout::emOf(const VerticalItem& item) const {
    return options_.style == VerticalStyle::Manuscript ? cell_ * GridEm : styleEm(item.style);
}

qreal VerticalLayout::styleEm(int style) const {
    const QFont& font = document_->styles.at(style).font;
    if (font.pointSizeF() > 0) {
        return font.pointSizeF();
    }
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 10.5;
}

const QFontMetricsF& VerticalLayout::metrics(int style) const {
    const int key = options_.style == VerticalStyle::Manuscript ? 0 : style;
    std::optional<QFontMetricsF>& slot = metrics_.at(key);
    if (!slot) {
        QFont font = document_->styles.at(key).font;
        font.setPixelSize(MeasuringSize);
        slot.emplace(font);
    }
    return *slot;
}

qreal VerticalLayout::sidewaysWidth(int style, QStringView text) const {
    const qreal em = options_.style == VerticalStyle::Manuscript ? cell_ * GridEm : styleEm(style);
    return metrics(style).horizontalAdvance(text.toString()) * em / MeasuringSize;
}

qreal VerticalLayout::advanceOf(const VerticalUnit& unit, int style, QStringView text) const {
    const bool manuscript = options_.style == VerticalStyle::Manuscript;
    if (unit.kind != UnitKind::Sideways) {
        return manuscript ? cell_ : styleEm(style);
    }
    const qreal width = sidewaysWidth(style, text.mid(unit.start, unit.length));
    return manuscript ? std::max<qreal>(1, std::ceil(width / cell_ - 0.01)) * cell_ : width;
}

qreal VerticalLayout::columnLength() const {
    return options_.style == VerticalStyle::Manuscript ? cell_ * GridCells : area().height();
}

void VerticalLayout::nextColumn(QList<VerticalItem>& items, qreal* size) {
    const VerticalDocument::Paragraph& paragraph = document_->paragraphs.at(next_.paragraph);
    const QStringView text(paragraph.text);
    const qreal length = columnLength();
    const qsizetype firstItem = items.size();
    *size = 0;
    qreal y = 0;
    Position at = next_;
    // Stops at the end of the paragraph or at the first unit that breaks the column.
    while (at.offset < text.size()) {
        while (at.run + 1 < paragraph.runs.size() &&
               at.offset >= paragraph.runs[at.run].start + paragraph.runs[at.run].length) {
            ++at.run;
        }
        const VerticalDocument::Run& run = paragraph.runs.at(at.run);
        const int runEnd = std::max<int>(run.start + run.length, at.offset + 1);
        VerticalUnit unit =
            NextUnit(text, at.offset, std::min<int>(runEnd, text.size()), options_.combineDigits);
        qreal advance = advanceOf(unit, run.style, text);
        const qsizetype placed = items.size() - firstItem;
        if (y + advance > length + 0.01) {
            if (placed == 0) {
                // A word longer than the whole column: as much of it as fits.
                while (unit.length > 1 && advance > length + 0.01) {
                    --unit.length;
                    advance = advanceOf(unit, run.style, text);
                }
            } else {
                const QStringView unitText = text.mid(unit.start, unit.length);
                const bool hangs = options_.hangPunctuation && unit.kind == UnitKind::Upright &&
                                   CharClass::Hangs(firstChar(unitText));
                const int after = unit.start + unit.length;
                const bool followerMayStart =
                    after >= text.size() || !CharClass::NoColumnStart(firstChar(text.mid(after)));
                if (hangs && followerMayStart) {
                    items.append({next_.paragraph, unit.start, unit.length, run.style, unit.kind,
                                  float(y), float(advance)});
                    at.offset = after;
                    break;
                }
                // Break before the unit at b; move it back while the break breaks a rule.
                auto startAt = [&](qsizetype b) {
                    return b == placed ? firstChar(unitText)
                                       : firstChar(text.mid(items[firstItem + b].start,
                                                            items[firstItem + b].length));
                };
                auto violates = [&](qsizetype b) {
                    const VerticalItem& before = items[firstItem + b - 1];
                    return CharClass::NoColumnStart(startAt(b)) ||
                           CharClass::NoColumnEnd(lastChar(text.mid(before.start, before.length)));
                };
                qsizetype b = placed;
                while (b > 1 && violates(b)) {
                    --b;
                }
                if (violates(b)) {
                    b = placed; // no place keeps every rule: break where the column is full
                }
                if (b < placed) {
                    at.offset = items[firstItem + b].start;
                    items.resize(firstItem + b);
                    at.run = 0;
                    if (options_.style == VerticalStyle::Body) {
                        justify(items, firstItem, y);
                    }
                }
                break;
            }
        }
        items.append({next_.paragraph, unit.start, unit.length, run.style, unit.kind, float(y),
                      float(advance)});
        y += advance;
        at.offset = unit.start + unit.length;
    }
    for (qsizetype i = firstItem; i < items.size(); ++i) {
        *size = std::max(*size, emOf(items[i]));
    }
    if (items.size() == firstItem) {
        *size = options_.style == VerticalStyle::Manuscript
                    ? cell_ * GridEm
                    : styleEm(paragraph.runs.isEmpty() ? 0 : paragraph.runs.first().style);
    }
    if (at.offset >= text.size()) {
        place(items, firstItem, length, paragraph.placement);
        at = Position{next_.paragraph + 1, 0, 0};
    }
    next_ = at;
    done_ = next_.paragraph >= document_->paragraphs.size();
}

void VerticalLayout::justify(QList<VerticalItem>& items, qsizetype first, qreal foot) {
    // A column cut short by the line-breaking rules still ends where a full one would, as in
    // print: the room left over is shared among the gaps between its units.
    const qsizetype count = items.size() - first;
    if (count < 2) {
        return;
    }
    const VerticalItem& last = items.last();
    const qreal slack = foot - (last.y + last.advance);
    for (qsizetype i = 1; i < count; ++i) {
        items[first + i].y += float(slack * i / (count - 1));
    }
}

void VerticalLayout::place(QList<VerticalItem>& items, qsizetype first, qreal length,
                           VerticalDocument::Placement placement) const {
    if (placement == VerticalDocument::Placement::Top || items.size() == first) {
        return;
    }
    const VerticalItem& last = items.last();
    const qreal slack = std::max<qreal>(0, length - (last.y + last.advance));
    qreal shift = placement == VerticalDocument::Placement::Foot ? slack : slack / 2;
    if (options_.style == VerticalStyle::Manuscript) {
        shift = std::floor(shift / cell_ + 0.01) * cell_; // whole cells
    }
    for (qsizetype i = first; i < items.size(); ++i) {
        items[i].y += float(shift);
    }
}

bool VerticalLayout::layOutNextPage() {
    if (done_) {
        return false;
    }
    VerticalPage page;
    const QRectF text = area();
    const bool manuscript = options_.style == VerticalStyle::Manuscript;
    qreal used = 0;
    while (!done_) {
        if (manuscript && page.columns.size() == GridColumns) {
            break;
        }
        const Position before = next_;
        const qsizetype firstItem = page.items.size();
        qreal size = 0;
        nextColumn(page.items, &size);
        qreal centre = 0;
        if (manuscript) {
            centre = columnRight(int(page.columns.size())) - cell_ / 2;
        } else {
            if (!page.columns.isEmpty() && used + size > text.width()) {
                page.items.resize(firstItem);
                next_ = before;
                done_ = false;
                break;
            }
            centre = text.right() - used - size / 2;
            used += size * (1 + ColumnGap);
        }
        page.columns.append({centre, size, int(firstItem), int(page.items.size() - firstItem)});
    }
    pages_.append(std::move(page));
    return true;
}

bool VerticalLayout::hasPage(int index) {
    while (index >= pages_.size() && layOutNextPage()) {
    }
    return index >= 0 && index < pages_.size();
}

int VerticalLayout::pageCount() {
    while (layOutNextPage()) {
    }
    return int(pages_.size());
}
