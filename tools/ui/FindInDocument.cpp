#include "tools/ui/FindInDocument.h"

#include "editor/surface/RichTextBox.h"

#include <QTextDocument>

namespace {

// The first piece covers a screen or two of text; each further one is twice as long. Reading a
// stretch of the document costs about three times what building its whole text at once does, so
// past the last piece the rest is searched in the whole text, as fast as that ever was.
constexpr qsizetype FirstPiece = 4096;
constexpr qsizetype LastPiece = 1 << 15;

} // namespace

int FindInDocument(const RichTextBox& area, const TextSearch& search, int start) {
    const qsizetype size = search.length();
    start = std::max(start, 1);
    if (size == 0 || start > area.TextLength()) {
        return 0;
    }
    const int end = area.document()->characterCount() - 1;
    // The piece begins where the start falls in the document; between a line's CR and LF that is
    // the line's end, one unit before the start, which the search then skips.
    int readTo = area.toDocumentPosition(start - 1);
    qsizetype pieceStart = area.toExternalPosition(readTo); // 0-based, of piece[0]
    qsizetype from = start - pieceStart;                    // 1-based, in the piece
    QString piece;
    qsizetype wanted = FirstPiece;
    for (;;) {
        const int until = int(std::min<qsizetype>(end, readTo + wanted));
        piece += area.documentText(readTo, until);
        readTo = until;
        const int found = search.Find(piece, int(from));
        if (found > 0) {
            return int(pieceStart + found);
        }
        if (readTo >= end) {
            return 0;
        }
        // The next piece keeps the last units of this one that an occurrence running on into
        // the text still to read could begin in, never those before the start.
        const qsizetype kept =
            std::min(piece.size(), std::max(from - 1, piece.size() - (size - 1)));
        pieceStart += kept;
        piece.remove(0, kept);
        from = 1;
        wanted *= 2;
        if (wanted > LastPiece) {
            return search.Find(area.Text(), int(pieceStart + 1));
        }
    }
}
