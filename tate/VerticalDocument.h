#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QTextDocument;

// The document as vertical typesetting reads it: paragraphs of text, each cut into runs of one
// font and colour. Fonts and colours are kept once in a table of styles the runs point into.
struct VerticalDocument {
    struct Style {
        QFont font;
        QColor colour;
    };
    struct Run {
        int start;
        int length;
        int style;
    };
    // Where a paragraph's last column stands: from the top (left-aligned lines), in the middle
    // (centred) or at the foot (right-aligned, as a signature at the end of a letter).
    enum class Placement { Top, Middle, Foot };
    struct Paragraph {
        QString text;
        QList<Run> runs;
        Placement placement = Placement::Top;
    };

    QList<Style> styles;
    QList<Paragraph> paragraphs;

    // The paragraphs of a document with their character formats, resolved against its default
    // font, and their alignment; an empty paragraph keeps the format of its block.
    static VerticalDocument FromTextDocument(const QTextDocument& document);
    // Plain text in one font, black; lines end with LF, CR LF or CR.
    static VerticalDocument FromPlainText(const QString& text, const QFont& font);
};
