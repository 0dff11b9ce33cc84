#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// Where the pieces of long paragraphs join in the document the area shows (see ParagraphPieces),
// for the area's positions and text: outside the area a join is no character and every other
// block break is a line break of two units, CR LF. A document without pieces costs nothing: the
// joins are never looked for.
class ParagraphJoins {
public:
    // A document was just put in place, with pieces or without.
    void reset(bool pieces);
    // Pieces were made in the document.
    void added();
    // The document changed: its joins are looked for again when next needed.
    void changed() { stale_ = true; }
    // Whether the document may hold joins.
    bool any() const { return any_; }

    // The document positions of the joins' block breaks, ascending.
    const QList<int>& of(const QTextDocument& document) const;

    int toExternal(const QTextDocument& document, int position) const;
    int toDocument(const QTextDocument& document, int external) const;
    int externalLength(const QTextDocument& document) const;
    // Text the document gave from position `from` on (block breaks as U+2029), with the joins
    // dropped and the other breaks as CR LF.
    QString external(const QTextDocument& document, const QString& text, int from) const;

private:
    bool any_ = false;
    mutable bool stale_ = false;
    mutable QList<int> joins_;
};
