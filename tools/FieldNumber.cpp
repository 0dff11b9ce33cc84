#include "tools/FieldNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads the number that begins at `from`; `end` is left behind its last character. No value
// (and `end` at `from`) when no digit stands there.
std::optional<double> readNumber(const QString& text, qsizetype from, qsizetype& end) {
    std::string number;
    qsizetype at = from;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (isAsciiDigit(c)) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += char(c.unicode());
    }
    if (!digits) {
        end = from;
        return std::nullopt;
    }
    end = at;
    // from_chars reads "." as the point whatever the program's locale.
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

qsizetype skipBlanks(const QString& text, qsizetype at) {
    while (at < text.size() && text[at].isSpace()) {
        ++at;
    }
    return at;
}

} // namespace

double LeadingNumber(const QString& text) {
    qsizetype end = 0;
    return readNumber(text, skipBlanks(text, 0), end).value_or(0.0);
}

std::optional<double> WholeNumber(const QString& text) {
    qsizetype end = 0;
    const std::optional<double> number = readNumber(text, skipBlanks(text, 0), end);
    if (!number || skipBlanks(text, end) != text.size()) {
        return std::nullopt;
    }
    return number;
}

double RoundHalfEven(double value) {
    // The default rounding mode of the floating-point environment is to nearest, ties to even.
    return std::nearbyint(value);
}
