#pragma once
// Puts what the RTF reader read into a QTextDocument, piece by piece as the reader hands the
// pieces over: made, the filler empties the document; every line becomes a block with its
// alignment, indents and spacing, every run text in its format. The whole fill is one edit, and the
// document's undo history is cleared.
#include "editor/formats/RtfContent.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextDocument;

class RtfDocumentFiller {
public:
    explicit RtfDocumentFiller(QTextDocument& doc);
    RtfDocumentFiller(const RtfDocumentFiller&) = delete;
    RtfDocumentFiller& operator=(const RtfDocumentFiller&) = delete;
    ~RtfDocumentFiller();

    void add(RtfContent&& piece);

private:
    QTextDocument& doc_;
    const bool undo_;
    QTextCursor cursor_;
    std::vector<QTextCharFormat> formats_; // of all pieces so far
    bool firstBlock_ = true;
};
