#include "editor/formats/RtfDocumentFiller.h"

#include <QTextBlockFormat>
#include <QTextDocument>

#include <iterator>

namespace {

Qt::Alignment toQt(RtfContent::Align a) {
    switch (a) {
    case RtfContent::Right:
        return Qt::AlignRight;
    case RtfContent::Center:
        return Qt::AlignHCenter;
    case RtfContent::Justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// The block format of a paragraph: alignment, and indents and spacing in pixels.
QTextBlockFormat blockFormat(const RtfContent::Paragraph& paragraph) {
    QTextBlockFormat format;
    if (paragraph.align != RtfContent::Left)
        format.setAlignment(toQt(paragraph.align));
    if (paragraph.leftIndent)
        format.setLeftMargin(paragraph.leftIndent / kTwipsPerPixel);
    if (paragraph.rightIndent)
        format.setRightMargin(paragraph.rightIndent / kTwipsPerPixel);
    if (paragraph.firstIndent)
        format.setTextIndent(paragraph.firstIndent / kTwipsPerPixel);
    if (paragraph.spaceBefore)
        format.setTopMargin(paragraph.spaceBefore / kTwipsPerPixel);
    if (paragraph.spaceAfter)
        format.setBottomMargin(paragraph.spaceAfter / kTwipsPerPixel);
    return format;
}

} // namespace

RtfDocumentFiller::RtfDocumentFiller(QTextDocument& doc)
    : doc_(doc)
    , undo_(doc.isUndoRedoEnabled()) {
    doc.setUndoRedoEnabled(false);
    cursor_ = QTextCursor(&doc);
    cursor_.beginEditBlock();
    if (!doc.isEmpty() || doc.blockCount() > 1)
        doc.clear();
}

RtfDocumentFiller::~RtfDocumentFiller() {
    cursor_.endEditBlock();
    doc_.setUndoRedoEnabled(undo_);
}

void RtfDocumentFiller::add(RtfContent&& piece) {
    formats_.insert(formats_.end(), std::make_move_iterator(piece.formats.begin()),
                    std::make_move_iterator(piece.formats.end()));
    // Text in one format waiting to be inserted, over line breaks where insertText makes the next
    // line as it should be: it gives a new line the alignment of the line the insertion began in
    // and the character format of the text.
    struct Stretch {
        int from = -1;
        int to = -1;
        int format = -1;
        RtfContent::Paragraph paragraph;
    } stretch;
    const auto insertStretch = [&] {
        if (stretch.from >= 0)
            cursor_.insertText(QString::fromRawData(piece.text.constData() + stretch.from,
                                                    stretch.to - stretch.from),
                               formats_[size_t(stretch.format)]);
        stretch.from = -1;
    };
    for (size_t b = 0; b < piece.blocks.size(); ++b) {
        const RtfContent::Block& block = piece.blocks[b];
        const QTextBlockFormat bf = blockFormat(block.paragraph);
        const QTextCharFormat& bcf = formats_[size_t(block.format)];
        if (firstBlock_) {
            // The document's one empty block takes the first line's formats.
            firstBlock_ = false;
            if (!(block.paragraph == RtfContent::Paragraph()))
                cursor_.setBlockFormat(bf);
            if (!bcf.properties().isEmpty())
                cursor_.setBlockCharFormat(bcf);
        } else if (stretch.from >= 0 && stretch.to == piece.blocks[b - 1].end &&
                   block.paragraph == stretch.paragraph && block.format == stretch.format) {
            stretch.to += 1; // the separator
        } else {
            insertStretch();
            cursor_.insertBlock(bf, bcf);
        }
        for (int r = block.firstRun; r < block.runEnd; ++r) {
            const RtfContent::Run& run = piece.runs[size_t(r)];
            if (stretch.from >= 0 && run.format == stretch.format && run.start == stretch.to) {
                stretch.to += run.length;
                continue;
            }
            insertStretch();
            stretch = {run.start, run.start + run.length, run.format, block.paragraph};
        }
    }
    insertStretch();
}
