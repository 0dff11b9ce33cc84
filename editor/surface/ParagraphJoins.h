#pragma once

#include <QList>
#include <QString>

#include <optional>

class QTextDocument;

// Where the pieces of long paragraphs join in the document the area shows (see ParagraphPieces),
// for the area's positions and text: outside the area a join is no character and every other
// block break is a line break of two units, CR LF. A document without pieces costs nothing: the
// joins are never looked for. The joins are kept as block numbers, which typing inside a block
// leaves as they are, so a keystroke does not have them looked for again.
class ParagraphJoins {
public:
    // A document was just put in place, with pieces or without.
    void reset(const QTextDocument& document, bool pieces);
    // Pieces were made in the document.
    void added(const QTextDocument& document);
    // Whether the block at `from` continued a paragraph before a change that removed text across
    // lines, which may have given it the format of a later block; asked before `changed` is told
    // of the change. Nothing when the document has no pieces, or the change removed nothing or
    // may have changed formats only.
    std::optional<bool> continuedBefore(const QTextDocument& document, int from, int removed,
                                        int added) const;
    // The document's contents changed, as QTextDocument::contentsChange tells.
    void changed(const QTextDocument& document, int from, int removed, int added);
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
    void lookFor(const QTextDocument& document);

    bool any_ = false;
    int blockCount_ = 0;          // the document's when the blocks were looked for
    QList<int> blocks_;           // the numbers of the blocks that continue a paragraph, ascending
    mutable bool placed_ = false; // the positions follow the blocks
    mutable QList<int> positions_;
};
