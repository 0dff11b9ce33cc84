#include "editor/surface/ParagraphJoins.h"

#include "editor/formats/ParagraphPieces.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// How many of the ascending numbers are at most the given one.
int countUpTo(const QList<int>& numbers, int most) {
    return int(std::upper_bound(numbers.cbegin(), numbers.cend(), most) - numbers.cbegin());
}

} // namespace

void ParagraphJoins::reset(const QTextDocument& document, bool pieces) {
    any_ = pieces;
    blocks_.clear();
    if (pieces) {
        lookFor(document);
    }
}

void ParagraphJoins::added(const QTextDocument& document) {
    any_ = true;
    lookFor(document);
}

std::optional<bool> ParagraphJoins::continuedBefore(const QTextDocument& document, int from,
                                                    int removed, int added) const {
    if (!any_ || removed == 0 || (removed == added && document.blockCount() == blockCount_)) {
        return std::nullopt;
    }
    // The blocks before the one the change starts in are as they were, so it has its old number.
    return std::binary_search(blocks_.cbegin(), blocks_.cend(),
                              document.findBlock(from).blockNumber());
}

void ParagraphJoins::changed(const QTextDocument& document, int from, int removed, int added) {
    placed_ = false;
    // Text typed or removed inside one block moves no join to another block. A change of as many
    // characters as it removes may be one of formats, which can make or undo a join.
    if (any_ && (document.blockCount() != blockCount_ || removed == added ||
                 document.findBlock(from) != document.findBlock(from + added))) {
        lookFor(document);
    }
}

void ParagraphJoins::lookFor(const QTextDocument& document) {
    blocks_ = ParagraphPieces::ContinuingBlocks(document);
    blockCount_ = document.blockCount();
    placed_ = false;
}

const QList<int>& ParagraphJoins::of(const QTextDocument& document) const {
    if (!placed_) {
        positions_.clear();
        for (const int number : blocks_) {
            positions_.append(document.findBlockByNumber(number).position() - 1);
        }
        placed_ = true;
    }
    return positions_;
}

int ParagraphJoins::toExternal(const QTextDocument& document, int position) const {
    // Each break before the position adds one unit when it is CR LF and takes one away when it is
    // a join.
    const int block = document.findBlock(position).blockNumber();
    return position + block - 2 * countUpTo(blocks_, block);
}

int ParagraphJoins::toDocument(const QTextDocument& document, int external) const {
    if (external <= 0) {
        return 0;
    }
    const QList<int>& numbers = blocks_;
    const auto externalStart = [&](const QTextBlock& block, int number) {
        return block.position() + number - 2 * countUpTo(numbers, number);
    };
    // The last block whose external start is at or before the given position: a piece's start
    // rather than the end of the piece before it, which stands at the same place.
    int low = 0;
    // Without joins no block starts further into the document than its external start.
    int high =
        numbers.isEmpty()
            ? document.findBlock(std::min(external, document.characterCount() - 1)).blockNumber()
            : document.blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (externalStart(document.findBlockByNumber(middle), middle) <= external) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = document.findBlockByNumber(low);
    const int offset = external - externalStart(block, low);
    // Past the end of the line, and between its CR and LF, is the end of the line.
    return block.position() + std::min(offset, block.length() - 1);
}

int ParagraphJoins::externalLength(const QTextDocument& document) const {
    return document.characterCount() - 1 + document.blockCount() - 1 - 2 * int(blocks_.size());
}

QString ParagraphJoins::external(const QTextDocument& document, const QString& text,
                                 int from) const {
    const QList<int>& joins = of(document);
    auto join = std::lower_bound(joins.cbegin(), joins.cend(), from);
    const auto isJoin = [&](qsizetype at) {
        while (join != joins.cend() && *join < from + at) {
            ++join;
        }
        return join != joins.cend() && *join == from + at;
    };
    // One pass into a buffer of the final size: the whole text is built this way for every save
    // and search, so it must not cost more than a copy.
    qsizetype breaks = 0;
    qsizetype dropped = 0;
    for (qsizetype at = text.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = text.indexOf(QChar::ParagraphSeparator, at + 1)) {
        ++(isJoin(at) ? dropped : breaks);
    }
    if (breaks == 0 && dropped == 0) {
        return text;
    }
    join = std::lower_bound(joins.cbegin(), joins.cend(), from);
    QString result(text.size() + breaks - dropped, Qt::Uninitialized);
    QChar* out = result.data();
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = text.indexOf(QChar::ParagraphSeparator, start)) {
        out = std::copy(text.constData() + start, text.constData() + at, out);
        if (!isJoin(at)) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        }
        start = at + 1;
    }
    std::copy(text.constData() + start, text.constData() + text.size(), out);
    return result;
}
