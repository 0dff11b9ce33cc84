#include "editor/surface/AlignedLayout.h"

#include "editor/formats/ParagraphPieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The narrowest a line is made, however large the indents: text still shows, a few characters
// to a line.
constexpr qreal kNarrowestLine = 24;

bool hasIndentsOrSpacing(const QTextBlockFormat& format) {
    return format.leftMargin() != 0 || format.rightMargin() != 0 || format.textIndent() != 0 ||
           format.topMargin() != 0 || format.bottomMargin() != 0;
}

qreal firstIndent(const QTextBlockFormat& format) {
    return std::max<qreal>(format.leftMargin() + format.textIndent(), 0);
}

// How wide a line is within the indents, given the width the base lays lines out in.
qreal lineWidth(qreal available, qreal indent, const QTextBlockFormat& format) {
    return std::max(available - indent - std::max<qreal>(format.rightMargin(), 0), kNarrowestLine);
}

// The block's paragraph format as it applies to the block: a piece of a long paragraph after the
// first has no first-line indent and no space before, and only the last piece has space after.
QTextBlockFormat pieceFormat(const QTextBlock& block) {
    QTextBlockFormat format = block.blockFormat();
    if (ParagraphPieces::MarksPiece(format) && block.position() > 0) {
        format.setTextIndent(0);
        format.setTopMargin(0);
    }
    // The next block is asked only where there is space after to take away: this runs for every
    // block drawn.
    if (format.bottomMargin() != 0 && ParagraphPieces::ContinuesAfter(block)) {
        format.setBottomMargin(0);
    }
    return format;
}

} // namespace

AlignedLayout::AlignedLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

QRectF AlignedLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid()) {
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    QTextLayout* layout = block.layout();
    const bool laidOutNow = layout->lineCount() == 0;
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (layout->lineCount() > 0 && (laidOutNow || available_ < 0)) {
        // The base gives every line the width it lays out in.
        available_ = layout->lineAt(0).width();
    }
    const QTextBlockFormat format = pieceFormat(block);
    if (hasIndentsOrSpacing(format) && layout->lineCount() > 0) {
        // The base lays out anew whenever the text or the width changes; its first line then
        // stands elsewhere or has another width than this layout gives it.
        const qreal margin = document()->documentMargin();
        const QTextLine line = layout->lineAt(0);
        if (line.position() != QPointF(margin + firstIndent(format), format.topMargin()) ||
            line.width() != lineWidth(available_, firstIndent(format), format) ||
            (layout->lineCount() > 1 &&
             layout->lineAt(1).x() != margin + std::max<qreal>(format.leftMargin(), 0))) {
            layOutWithin(block, format);
            rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        }
        if (block.isVisible()) {
            rect.adjust(0, 0, 0, format.bottomMargin());
        }
    }
    QTextOption option = layout->textOption();
    const Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment)
                                        ? format.alignment() & Qt::AlignHorizontal_Mask
                                        : document()->defaultTextOption().alignment();
    if (option.alignment() != alignment) {
        option.setAlignment(alignment);
        layout->setTextOption(option);
    }
    return rect;
}

void AlignedLayout::setShown(bool shown) {
    const bool catchUp = shown && !shown_;
    shown_ = shown;
    if (!catchUp) {
        return;
    }
    // The base counts the lines of many blocks without laying any out. It would lay a single
    // block out here, twice (for a paragraph of megabytes, seconds): that one only drops the
    // lines it had before it filled, and the view lays it out once, when it looks at it.
    if (document()->blockCount() > 1) {
        QPlainTextDocumentLayout::documentChanged(0, 0, document()->characterCount());
    } else {
        document()->firstBlock().clearLayout();
    }
}

void AlignedLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    // Nothing is laid out while the document fills; setShown catches up.
    if (shown_) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
}

// Lays the block's lines out again as the base does, but within its indents and below its space
// before; the block's line count follows, so scrolling counts the lines it now has.
void AlignedLayout::layOutWithin(const QTextBlock& block, const QTextBlockFormat& format) const {
    const qreal margin = document()->documentMargin();
    const qreal left = std::max<qreal>(format.leftMargin(), 0);
    const qreal first = firstIndent(format);

    QTextLayout* layout = block.layout();
    if (format.textIndent() < 0) {
        // A hanging indent is a tab stop too: a list label's tab reaches the text of the lines
        // below it (tab positions count from the line's start).
        QTextOption option = layout->textOption();
        option.setTabs({QTextOption::Tab(left - first, QTextOption::LeftTab)});
        layout->setTextOption(option);
    }
    qreal height = format.topMargin();
    layout->beginLayout();
    for (bool firstLine = true;; firstLine = false) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            break;
        }
        const qreal indent = firstLine ? first : left;
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth(available_, indent, format));
        line.setPosition(QPointF(margin + indent, height));
        height += line.height();
        if (line.leading() < 0) {
            height += std::ceil(line.leading());
        }
    }
    layout->endLayout();

    const int lines = block.isVisible() ? layout->lineCount() : 0;
    if (block.lineCount() != lines) {
        const_cast<QTextBlock&>(block).setLineCount(lines);
        emit const_cast<AlignedLayout*>(this)->documentSizeChanged(documentSize());
    }
}
