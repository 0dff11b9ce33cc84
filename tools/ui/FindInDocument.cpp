#include "tools/ui/FindInDocument.h"

#include "editor/surface/RichTextBox.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// The first piece covers a screen or two of text; each further one is twice as long, up to the
// largest, so a far occurrence costs about twice the reading of the text before it.
constexpr qsizetype FirstPiece = 4096;
constexpr qsizetype LargestPiece = 1 << 20;

} // namespace

int FindInDocument(const RichTextBox& area, const TextSearch& search, int start) {
    const qsizetype size = search.length();
    start = std::max(start, 1);
    if (size == 0 || start > area.TextLength()) {
        return 0;
    }
    // The piece begins where the start falls in the document; between a line's CR and LF that is
    // the line's end, one unit before the start, which the search then skips.
    const int position = area.toDocumentPosition(start - 1);
    QTextBlock block = area.document()->findBlock(position);
    QString piece = block.text().mid(position - block.position());
    qsizetype pieceStart = area.toExternalPosition(position); // 0-based, of piece[0]
    qsizetype from = start - pieceStart;                      // 1-based, in the piece
    qsizetype wanted = FirstPiece;
    for (;;) {
        while (piece.size() < wanted && block.next().isValid()) {
            block = block.next();
            piece += QLatin1String("\r\n");
            piece += block.text();
        }
        const int found = search.Find(piece, int(from));
        if (found > 0) {
            return int(pieceStart + found);
        }
        if (!block.next().isValid()) {
            return 0;
        }
        // The next piece keeps the last units of this one that an occurrence running on into
        // the next lines could begin in, never those before the start.
        const qsizetype kept =
            std::min(piece.size(), std::max(from - 1, piece.size() - (size - 1)));
        pieceStart += kept;
        piece.remove(0, kept);
        from = 1;
        wanted = std::min(wanted * 2, LargestPiece);
    }
}
