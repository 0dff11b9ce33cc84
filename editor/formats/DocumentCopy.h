#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

// A copy of a document's text and formats, quick to take on the thread that owns the document (one
// pass that copies the text whole and shares the formats) and turned back into a document on
// another thread, where the slow work (writing RTF, say) can then run without holding up the
// window. Rebuilt, the document has the same characters, character formats and paragraph formats.
class DocumentCopy {
public:
    static DocumentCopy Of(const QTextDocument& document);
    // Fills an empty document with the copy.
    void fill(QTextDocument& into) const;

private:
    struct Run {
        int start;
        int length;
        QTextCharFormat format;
    };
    struct Paragraph {
        int number;
        QTextBlockFormat format;
        QTextCharFormat charFormat;
    };

    QString text_; // blocks separated by U+2029, as toRawText gives them (no last separator)
    std::vector<Run> runs_;             // neighbours of one format are one run
    std::vector<Paragraph> paragraphs_; // empty ones, and those of a format of their own
};
