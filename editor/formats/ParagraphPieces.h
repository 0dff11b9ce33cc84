#pragma once

#include <QList>
#include <QString>

class QTextBlock;
class QTextBlockFormat;
class QTextDocument;

// A paragraph of many thousands of characters (a file of one huge line) is held as several
// blocks, its pieces, so that typing in it lays out one piece and not megabytes. A piece after
// the first is marked in its block format as continuing the paragraph: the block break in front
// of it is no character of the text. Everything that reads the text as lines (the text itself,
// positions, RTF, copies, vertical writing) joins the pieces again.
namespace ParagraphPieces {

// Blocks longer than this are cut into pieces of about PieceLength characters.
constexpr int LongestBlock = 8192;
constexpr int PieceLength = 4096;

bool Continues(const QTextBlock& block);
// Whether a block of this format, if not the first, continues a paragraph.
bool MarksPiece(const QTextBlockFormat& format);
// Whether the paragraph goes on in the next block.
bool ContinuesAfter(const QTextBlock& block);
void SetContinues(QTextBlockFormat& format, bool continues);

// Cuts every block longer than LongestBlock that holds part of the document's positions
// [from, to] into pieces, at line-break opportunities where there are any. True when it cut.
bool Split(QTextDocument& document, int from, int to);
// Makes every block that starts within (from, to] a paragraph of its own: line breaks just typed
// or inserted take the block format of the piece they break, which may continue a paragraph.
void MarkBreaksHard(QTextDocument& document, int from, int to);

// The numbers of the blocks that continue a paragraph, ascending.
QList<int> ContinuingBlocks(const QTextDocument& document);

} // namespace ParagraphPieces
