/*
 * Rewrites an expression for the tokenizer: × and ÷ become * and /, and a numeral whose commas sit
 * exactly between three-digit groups loses those commas. The main loop copies characters outside
 * numerals one at a time. At each numeral start it takes the longest run that inNumeral accepts,
 * and isGrouped decides whether that run's commas go.
 */
#include "calc/NormalizeExpression.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Whether a numeral (digits, periods and commas) is digit groups joined by commas with an
// optional fraction: D{1,3}(,DDD)+(.D*)?
bool isGrouped(QStringView numeral) {
    const qsizetype n = numeral.size();
    qsizetype i = 0;
    while (i < n && isDigit(numeral[i]))
        ++i;
    // The leading group needs one to three digits, so "1234,567" fails here and keeps its comma.
    if (i < 1 || i > 3)
        return false;
    int groups = 0;
    while (i < n && numeral[i] == u',') {
        ++i;
        // Each comma needs exactly three digits. In "1,0000" the fourth digit is neither a comma
        // nor a period, so the final check i == n fails.
        for (int k = 0; k < 3; ++k, ++i) {
            if (i == n || !isDigit(numeral[i]))
                return false;
        }
        ++groups;
    }
    // A numeral with no comma group is copied as it stands, so "1000" and "1.5" pass through.
    if (groups == 0)
        return false;
    if (i < n && numeral[i] == u'.') {
        ++i;
        while (i < n && isDigit(numeral[i]))
            ++i;
    }
    return i == n;
}

} // namespace

QString NormalizeExpression(const QString& expression) {
    const qsizetype n = expression.size();
    // Numerals are runs of digits, periods and commas that have a digit right after them.
    const auto inNumeral = [&expression, n](qsizetype k) {
        const QChar c = expression[k];
        // A comma joins a numeral only when a digit follows it, so in "1,000, 2" the second comma
        // ends the first numeral.
        return isDigit(c) || c == u'.' || (c == u',' && k + 1 < n && isDigit(expression[k + 1]));
    };
    QString text;
    text.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (!inNumeral(i)) {
            const QChar c = expression[i];
            if (c == u'\u00D7')
                text += u'*';
            else if (c == u'\u00F7')
                text += u'/';
            else
                text += c;
            ++i;
            continue;
        }
        // The run is greedy: "1,000.5" is taken whole and checked as one numeral.
        qsizetype end = i + 1;
        while (end < n && inNumeral(end))
            ++end;
        const QStringView numeral = QStringView(expression).sliced(i, end - i);
        // For example, "12,345.6" is written as "12345.6"; a rejected numeral such as "1,2" keeps
        // its comma.
        if (isGrouped(numeral)) {
            for (const QChar d : numeral) {
                if (d != u',')
                    text += d;
            }
        } else {
            text += numeral;
        }
        i = end;
    }
    return text;
}
