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
    for (const RtfContent::Block& block : piece.blocks) {
        QTextBlockFormat bf;
        if (block.align != RtfContent::Left)
            bf.setAlignment(toQt(block.align));
        const QTextCharFormat& bcf = formats_[size_t(block.format)];
        if (firstBlock_) {
            // The document's one empty block takes the first line's formats.
            firstBlock_ = false;
            if (block.align != RtfContent::Left)
                cursor_.setBlockFormat(bf);
            if (!bcf.properties().isEmpty())
                cursor_.setBlockCharFormat(bcf);
        } else {
            cursor_.insertBlock(bf, bcf);
        }
        for (int r = block.firstRun; r < block.runEnd; ++r) {
            const RtfContent::Run& run = piece.runs[size_t(r)];
            cursor_.insertText(QString::fromRawData(piece.text.constData() + run.start, run.length),
                               formats_[size_t(run.format)]);
        }
    }
}
