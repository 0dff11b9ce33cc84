#include "editor/formats/ParagraphPieces.h"

#include <QHash>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

namespace ParagraphPieces {

namespace {

constexpr int ContinuesProperty = QTextFormat::UserProperty + 0x50;
// How far back from a piece's full length a line-break opportunity is looked for.
constexpr int CutWindow = 1024;

// The last boundary of the kind at or before target, within the window before it; 0 if none.
qsizetype lastBoundary(QTextBoundaryFinder::BoundaryType type, const QString& text,
                       qsizetype target) {
    const qsizetype low = std::max<qsizetype>(target - CutWindow, 0);
    // The text a little past the target decides whether the target itself is a boundary.
    const qsizetype high = std::min<qsizetype>(target + 8, text.size());
    QTextBoundaryFinder finder(type, text.constData() + low, high - low);
    finder.setPosition(target - low + 1);
    const qsizetype found = finder.toPreviousBoundary();
    return found > 0 ? low + found : 0;
}

// Where a piece that starts at from ends: at a line-break opportunity near its full length, else
// between two characters.
qsizetype cutAfter(const QString& text, qsizetype from) {
    const qsizetype target = from + PieceLength;
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
        const qsizetype cut = lastBoundary(type, text, target);
        if (cut > from) {
            return cut;
        }
    }
    return text.at(target).isLowSurrogate() ? target + 1 : target;
}

} // namespace

bool Continues(const QTextBlock& block) {
    // The first block begins a paragraph whatever its format says (a piece copied on its own).
    return MarksPiece(block.blockFormat()) && block.position() > 0;
}

bool MarksPiece(const QTextBlockFormat& format) {
    return format.boolProperty(ContinuesProperty);
}

bool ContinuesAfter(const QTextBlock& block) {
    const QTextBlock next = block.next();
    return next.isValid() && Continues(next);
}

void SetContinues(QTextBlockFormat& format, bool continues) {
    if (continues) {
        format.setProperty(ContinuesProperty, true);
    } else {
        format.clearProperty(ContinuesProperty);
    }
}

bool Split(QTextDocument& document, int from, int to) {
    // The blocks' starts are added up along the walk: asking each block for its position costs
    // a walk up the document's tree.
    QTextBlock block = document.findBlock(from);
    int start = block.position();
    while (block.isValid() && start <= to && block.length() - 1 <= LongestBlock) {
        start += block.length();
        block = block.next();
    }
    if (!block.isValid() || start > to) {
        return false;
    }
    QTextCursor cursor(&document);
    // Inside an edit the cursor does not lay the block out after each cut to learn where it
    // stands.
    cursor.beginEditBlock();
    int end = to;
    for (; block.isValid() && start <= end; start += block.length(), block = block.next()) {
        if (block.length() - 1 <= LongestBlock) {
            continue;
        }
        const QString text = block.text();
        QList<qsizetype> cuts;
        for (qsizetype at = 0; text.size() - at > LongestBlock;) {
            at = cutAfter(text, at);
            cuts.append(at);
        }
        QTextBlockFormat piece = block.blockFormat();
        SetContinues(piece, true);
        // From the last cut to the first, so that the cuts before keep their positions; the walk
        // goes on from the last piece.
        for (auto at = cuts.crbegin(); at != cuts.crend(); ++at) {
            cursor.setPosition(start + int(*at));
            cursor.insertBlock(piece, cursor.charFormat());
        }
        end += int(cuts.size());
        start += int(cuts.back()) + int(cuts.size());
        block = document.findBlock(start);
    }
    cursor.endEditBlock();
    return true;
}

void MarkBreaksHard(QTextDocument& document, int from, int to) {
    QTextCursor cursor(&document);
    for (QTextBlock block = document.findBlock(from).next();
         block.isValid() && block.position() <= to; block = block.next()) {
        if (Continues(block)) {
            QTextBlockFormat format = block.blockFormat();
            SetContinues(format, false);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
}

QList<int> ContinuingBlocks(const QTextDocument& document) {
    QList<int> numbers;
    // Blocks share a few formats: each is asked once.
    QHash<int, bool> continuing;
    int number = 1;
    for (QTextBlock block = document.begin().next(); block.isValid();
         block = block.next(), ++number) {
        const int index = block.blockFormatIndex();
        auto known = continuing.constFind(index);
        if (known == continuing.cend()) {
            known = continuing.insert(index, MarksPiece(block.blockFormat()));
        }
        if (*known) {
            numbers.append(number);
        }
    }
    return numbers;
}

} // namespace ParagraphPieces
