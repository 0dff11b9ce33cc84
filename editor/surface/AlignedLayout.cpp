#include "editor/surface/AlignedLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

AlignedLayout::AlignedLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

QRectF AlignedLayout::blockBoundingRect(const QTextBlock& block) const {
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (block.isValid()) {
        QTextLayout* layout = block.layout();
        QTextOption option = layout->textOption();
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment wanted = format.hasProperty(QTextFormat::BlockAlignment)
                                         ? format.alignment() & Qt::AlignHorizontal_Mask
                                         : document()->defaultTextOption().alignment();
        if (option.alignment() != wanted) {
            option.setAlignment(wanted);
            layout->setTextOption(option);
        }
    }
    return rect;
}

void AlignedLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    // A view that takes the document sets every block's layout back to empty and one line, so
    // nothing needs doing before then.
    if (shown_) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
}
