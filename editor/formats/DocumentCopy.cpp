#include "editor/formats/DocumentCopy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

DocumentCopy DocumentCopy::Of(const QTextDocument& document) {
    DocumentCopy copy;
    copy.text_ = document.toRawText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty line's look is its own character format; a line with text takes the looks of
        // its runs, and whatever the rebuilt separators carry does not count.
        const QTextBlockFormat format = block.blockFormat();
        if (format != QTextBlockFormat() || block.length() == 1) {
            copy.paragraphs_.push_back({block.blockNumber(), format, block.charFormat()});
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            Run& last =
                copy.runs_.empty() ? copy.runs_.emplace_back(Run{0, 0, {}}) : copy.runs_.back();
            // A fragment's run reaches back over the paragraph separators before it, so that the
            // runs cover the text without gaps.
            const int end = fragment.position() + fragment.length();
            if (fragment.charFormat() == last.format) {
                last.length = end - last.start;
            } else {
                copy.runs_.push_back({last.start + last.length, end - (last.start + last.length),
                                      fragment.charFormat()});
            }
        }
    }
    return copy;
}

void DocumentCopy::fill(QTextDocument& into) const {
    QTextCursor cursor(&into);
    cursor.beginEditBlock();
    for (const Run& run : runs_) {
        const int length = std::min<int>(run.length, int(text_.size()) - run.start);
        if (length > 0) {
            cursor.insertText(text_.mid(run.start, length), run.format);
        }
    }
    const int inserted = runs_.empty() ? 0 : runs_.back().start + runs_.back().length;
    if (inserted < text_.size()) {
        cursor.insertText(text_.mid(inserted));
    }
    for (const Paragraph& paragraph : paragraphs_) {
        QTextCursor at(into.findBlockByNumber(paragraph.number));
        at.setBlockFormat(paragraph.format);
        at.setBlockCharFormat(paragraph.charFormat);
    }
    cursor.endEditBlock();
}
