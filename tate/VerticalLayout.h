#pragma once

#include "tate/VerticalDocument.h"
#include "tate/VerticalOptions.h"
#include "tate/VerticalUnits.h"

#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

// One unit placed in a column: the text it stands for (a stretch of one paragraph), its style,
// where it begins below the column's top and how much of the column it takes, in points.
struct VerticalItem {
    int paragraph;
    int start;
    int length;
    int style;
    UnitKind kind;
    float y;
    float advance;
};

// A column: the x of its centre line on the paper, the character size it is set in (its largest),
// and its items in the page's list.
struct VerticalColumn {
    qreal centre;
    qreal size;
    int first;
    int count;
};

struct VerticalPage {
    QList<VerticalColumn> columns;
    QList<VerticalItem> items;
};

// Lays a document out vertically: columns top to bottom, right to left, on pages of the given
// paper. Each paragraph starts a column (an empty one is a blank column); a column breaks where the
// next unit no longer fits, with the line-breaking rules: no closing bracket, 、。, small kana, ー
// or 々 at the top, no opening bracket at the foot, 、。 hanging below the last cell when the
// option allows. In the body a column cut short by these rules is spread to end where a full one
// would. The last column of a centred or right-aligned paragraph stands in the middle or at the
// foot. Pages are laid out on demand and kept, so the first page is ready long before the last.
class VerticalLayout {
public:
    // The manuscript grid: cells per column and columns per page.
    static constexpr int GridCells = 20;
    static constexpr int GridColumns = 20;

    VerticalLayout(std::shared_ptr<const VerticalDocument> document, VerticalPageSetup setup,
                   VerticalOptions options);

    const VerticalDocument& document() const { return *document_; }
    const VerticalPageSetup& setup() const { return setup_; }
    const VerticalOptions& options() const { return options_; }
    // What may be printed on: the paper less its margins.
    QRectF area() const;

    // Whether the page exists, laying pages out up to it.
    bool hasPage(int index);
    // A page that hasPage has laid out.
    const VerticalPage& page(int index) const { return pages_.at(index); }
    // Lays out every page that is left.
    int pageCount();
    int pagesLaidOut() const { return int(pages_.size()); }
    bool complete() const { return done_; }

    // The font and character size a unit is set in: its style's, or the grid's in manuscript.
    QFont fontOf(const VerticalItem& item) const;
    qreal emOf(const VerticalItem& item) const;

    // The manuscript grid: a cell's side, the grid on the paper, the right edge of a column
    // (0 is the rightmost) and the fold between the two halves.
    qreal cellSize() const { return cell_; }
    QRectF gridRect() const;
    qreal columnRight(int column) const;
    QRectF foldRect() const;

private:
    struct Position {
        int paragraph = 0;
        int offset = 0;
        int run = 0;
    };

    bool layOutNextPage();
    // The next column from next_; its largest character size in *size.
    void nextColumn(QList<VerticalItem>& items, qreal* size);
    static void justify(QList<VerticalItem>& items, qsizetype first, qreal foot);
    // Moves a paragraph's last column down to its place: the middle or the foot.
    void place(QList<VerticalItem>& items, qsizetype first, qreal length,
               VerticalDocument::Placement placement) const;
    qreal columnLength() const;
    qreal styleEm(int style) const;
    qreal advanceOf(const VerticalUnit& unit, int style, QStringView text) const;
    qreal sidewaysWidth(int style, QStringView text) const;
    const QFontMetricsF& metrics(int style) const;

    std::shared_ptr<const VerticalDocument> document_;
    VerticalPageSetup setup_;
    VerticalOptions options_;
    qreal cell_ = 0;
    QList<VerticalPage> pages_;
    Position next_;
    bool done_ = false;
    mutable std::vector<std::optional<QFontMetricsF>> metrics_;
};
