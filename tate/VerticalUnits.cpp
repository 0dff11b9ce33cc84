/*
 * Splits a run of one style into the units a column is built of, one call per unit; the caller
 * passes each unit's start and steps on by its length. Tabs and spaces each stand alone. A stretch
 * of characters that CharClass calls sideways is taken whole. With combining on, that stretch
 * becomes one combined cell if it is one or two ASCII digits or a pair of !?. Any other character
 * is one upright unit, together with the marks that follow it.
 */
#include "tate/VerticalUnits.h"

#include "tate/CharClass.h"

namespace {

// A surrogate pair counts as one code point only when its low half lies before end; otherwise the
// high half is taken alone, with length 1.
char32_t codePointAt(QStringView text, int i, int end, int* length) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// Marks that belong to the character before them: combining sound marks, variation selectors.
bool joinsPrevious(char32_t c) {
    return (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x0300 && c <= 0x036F);
}

bool exclamation(QChar c) {
    return c == u'!' || c == u'?';
}

bool wideExclamation(QChar c) {
    return c == u'！' || c == u'？';
}

} // namespace

VerticalUnit NextUnit(QStringView text, int start, int end, bool combineDigits) {
    int length = 0;
    const char32_t first = codePointAt(text, start, end, &length);
    if (first == u'\t') {
        return {start, 1, UnitKind::Tab};
    }
    if (first == u' ') {
        return {start, 1, UnitKind::Sideways};
    }
    if (CharClass::Sideways(first)) {
        int e = start;
        bool digits = true;
        while (e < end && CharClass::Sideways(text[e].unicode())) {
            digits = digits && CharClass::AsciiDigit(text[e].unicode());
            ++e;
        }
        // For example, "12" gives a combined unit of length 2, while "123" gives a sideways unit
        // of length 3, since the count passes 2.
        const int count = e - start;
        const bool pairOfMarks =
            count == 2 && exclamation(text[start]) && exclamation(text[start + 1]);
        if (combineDigits && ((digits && count <= 2) || pairOfMarks)) {
            return {start, count, UnitKind::Combined};
        }
        return {start, count, UnitKind::Sideways};
    }
    // Full-width ！ and ？ join into one combined cell only as a pair; a single one falls through
    // and stays upright.
    if (combineDigits && start + 1 < end && wideExclamation(text[start]) &&
        wideExclamation(text[start + 1])) {
        return {start, 2, UnitKind::Combined};
    }
    int e = start + length;
    while (e < end) {
        int next = 0;
        if (!joinsPrevious(codePointAt(text, e, end, &next))) {
            break;
        }
        e += next;
    }
    return {start, e - start, UnitKind::Upright};
}
