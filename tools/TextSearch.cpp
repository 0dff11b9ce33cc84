#include "tools/TextSearch.h"

#include "tools/CharConversion.h"

namespace {

// Folded find reads the document in pieces of this many units, so an occurrence near the start
// is found without folding the whole rest of the document.
constexpr qsizetype FoldedPiece = 1 << 16;

} // namespace

TextSearch::TextSearch(const QString& findText, Mode mode)
    : mode_(mode)
    , pattern_(comparable(findText))
    , matcher_(pattern_, Qt::CaseSensitive) {}

QString TextSearch::comparable(const QString& text) const {
    return mode_ == Mode::Folded ? FoldForCompare(text) : text;
}

int TextSearch::Find(const QString& document, int start) const {
    const qsizetype size = pattern_.size();
    qsizetype from = std::max(start, 1) - 1;
    if (size == 0 || from >= document.size()) {
        return 0;
    }
    if (mode_ == Mode::Exact) {
        return int(matcher_.indexIn(QStringView(document), from) + 1);
    }
    // Each piece overlaps the next by one unit less than the find text, so every occurrence lies
    // whole in the piece in which it begins.
    while (from + size <= document.size()) {
        const qsizetype end = std::min(document.size(), from + FoldedPiece + size - 1);
        const qsizetype found =
            matcher_.indexIn(QStringView(FoldForCompare(document.mid(from, end - from))), 0);
        if (found >= 0) {
            return int(from + found + 1);
        }
        from = end - size + 1;
    }
    return 0;
}

QList<int> TextSearch::FindAll(const QString& document) const {
    QList<int> starts;
    if (pattern_.isEmpty()) {
        return starts;
    }
    const QString text = comparable(document);
    for (qsizetype found = matcher_.indexIn(QStringView(text), 0); found >= 0;
         found = matcher_.indexIn(QStringView(text), found + pattern_.size())) {
        starts.append(int(found));
    }
    return starts;
}
