#pragma once

#include <QList>
#include <QString>
#include <QStringMatcher>

// Finds a text in a document, either unit for unit (Exact) or without distinction of case,
// character width and kana (Folded: both sides compared through FoldForCompare). Folding keeps
// every unit in its place, so an occurrence found in folded text has the same position and the
// same length in the document, and every occurrence is as long as the find text.
//
// An empty find text occurs nowhere: find gives no position and replacing changes nothing.
class TextSearch {
public:
    enum class Mode { Exact, Folded };

    TextSearch(const QString& findText, Mode mode);

    // The length of every occurrence, that of the find text.
    qsizetype length() const { return pattern_.size(); }

    // The 1-based position of the first occurrence that begins at or after the 1-based start, or 0
    // when there is none. A start beyond the document's end gives 0; a start below 1 counts as 1.
    int Find(const QString& document, int start) const;

    // The 0-based starts of the occurrences that replace all changes: scanning from the start of
    // the document, each occurrence found and the scan going on behind it, so none overlap.
    QList<int> FindAll(const QString& document) const;

private:
    QString comparable(const QString& text) const;

    Mode mode_;
    QString pattern_;
    QStringMatcher matcher_;
};
