#include "editor/surface/BreakMessageLines.h"

#include <QStringList>

namespace {

// The marks a clause or a sentence ends with.
bool endsPhrase(QChar c) {
    return QStringView(u"、。，．！？").contains(c);
}

bool isSpace(QChar c) {
    return c == u' ' || c == u'\u3000';
}

// Marks that never begin a line.
bool closes(QChar c) {
    return QStringView(u"、。，．！？）」』】〕］｝〉》,.!?)]}:;").contains(c);
}

// Marks that never end a line.
bool opens(QChar c) {
    return QStringView(u"（「『【〔［｛〈《([{").contains(c);
}

// Whether the line may be cut before position at.
bool mayCut(const QString& line, qsizetype at) {
    return !line[at].isLowSurrogate() && !closes(line[at]) && !opens(line[at - 1]);
}

// Whether a reader expects a break before position at: after the end of a phrase or at a space.
bool natural(const QString& line, qsizetype at) {
    return endsPhrase(line[at - 1]) || isSpace(line[at - 1]) || isSpace(line[at]);
}

QString withoutTrailingSpaces(QString text) {
    while (!text.isEmpty() && isSpace(text.back())) {
        text.chop(1);
    }
    return text;
}

QString withoutLeadingSpaces(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    return text.mid(start);
}

// The length of the longest start of the line that fits; at least one character, so that a
// character wider than the limit still gets a line of its own.
qsizetype fittingLength(const QString& line, int maxWidth, const TextWidth& width) {
    qsizetype fit = 0;
    for (qsizetype length = 1; length < line.size(); ++length) {
        if (line[length].isLowSurrogate()) {
            continue;
        }
        if (width(line.left(length)) > maxWidth) {
            break;
        }
        fit = length;
    }
    if (fit == 0) {
        fit = line.size() > 1 && line[1].isLowSurrogate() ? 2 : 1;
    }
    return fit;
}

// Where a line wider than the limit breaks, given the length of its start that fits.
qsizetype breakPoint(const QString& line, qsizetype fit) {
    for (qsizetype at = fit; at > 0; --at) {
        if (natural(line, at) && mayCut(line, at) &&
            !withoutTrailingSpaces(line.left(at)).isEmpty()) {
            return at;
        }
    }
    for (qsizetype at = fit; at > 0; --at) {
        if (mayCut(line, at)) {
            return at;
        }
    }
    return fit;
}

} // namespace

QString BreakMessageLines(const QString& message, int maxWidth, const TextWidth& width) {
    QString given = message;
    given.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (QString rest : given.split(u'\n')) {
        bool broken = false;
        while (width(rest) > maxWidth) {
            const qsizetype fit = fittingLength(rest, maxWidth, width);
            if (fit >= rest.size()) {
                break; // a single character wider than the limit
            }
            const qsizetype at = breakPoint(rest, fit);
            lines << withoutTrailingSpaces(rest.left(at));
            rest = withoutLeadingSpaces(rest.mid(at));
            broken = true;
        }
        // Spaces left over at the end of a broken line make no line of their own.
        if (!rest.isEmpty() || !broken) {
            lines << rest;
        }
    }
    return lines.join(u'\n');
}
