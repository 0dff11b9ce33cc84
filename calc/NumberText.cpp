#include "calc/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads the ASCII text of a number (digits, at most one point, optional exponent; no sign) with
// std::from_chars, which rounds correctly and ignores the locale. decimalExponent is the power of
// ten of the first significant digit, used to tell overflow from underflow when from_chars reports
// a range error.
double fromChars(const char* first, const char* last, long long decimalExponent) {
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        return decimalExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

double NumericPrefixValue(QStringView text, int* significantDigits) {
    if (significantDigits)
        *significantDigits = 0;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }

    // Mantissa: digits with at most one point.
    const qsizetype mantissaStart = i;
    qsizetype pointAt = -1;
    int digits = 0;               // all mantissa digits
    int significant = 0;          // from the first non-zero digit on
    int intDigitsAfterLead = 0;   // significant digits before the point
    int leadingFractionZeros = 0; // zeros after the point before the first non-zero digit
    unsigned long long mantissa = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i];
        if (isDigit(c)) {
            ++digits;
            if (significant > 0 || c != u'0') {
                ++significant;
                if (significant <= 19)
                    mantissa = mantissa * 10 + (c - u'0');
                if (pointAt < 0)
                    ++intDigitsAfterLead;
            } else if (pointAt >= 0) {
                ++leadingFractionZeros;
            }
        } else if (c == u'.' && pointAt < 0) {
            pointAt = i;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    const qsizetype mantissaEnd = i;

    // Exponent: E or e, optional sign, at least one digit.
    bool hasExponent = false;
    qsizetype exponentEnd = mantissaEnd;
    long long exponent = 0;
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        qsizetype k = i + 1;
        bool exponentNegative = false;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) {
            exponentNegative = s[k] == u'-';
            ++k;
        }
        if (k < n && isDigit(s[k])) {
            hasExponent = true;
            for (; k < n && isDigit(s[k]); ++k) {
                if (exponent < 1000000000)
                    exponent = exponent * 10 + (s[k] - u'0');
            }
            if (exponentNegative)
                exponent = -exponent;
            exponentEnd = k;
        }
    }
    if (significantDigits)
        *significantDigits = hasExponent ? std::max(significant, 16) : significant;

    double value;
    if (significant == 0) {
        value = 0.0;
    } else if (!hasExponent && significant <= 15) {
        // Exact: a mantissa below 1E+15 and a power of ten up to 1E+22 are both doubles, so one
        // correctly rounded division or multiplication gives the correctly rounded value.
        const int fractionDigits = pointAt < 0 ? 0 : significant - intDigitsAfterLead;
        const int scale = intDigitsAfterLead > 0 ? 0 : leadingFractionZeros;
        // value = mantissa * 10^(-(fractionDigits)) where fractionDigits counts the significant
        // digits after the point; the zeros between point and first digit are in scale.
        const int totalFraction = fractionDigits + scale;
        if (totalFraction <= 22) {
            value = static_cast<double>(mantissa) / kPowersOfTen[totalFraction];
        } else {
            std::string buffer = std::to_string(mantissa) + "e-" + std::to_string(totalFraction);
            value = fromChars(buffer.data(), buffer.data() + buffer.size(), -1);
        }
    } else {
        std::string buffer;
        buffer.reserve(static_cast<size_t>(exponentEnd - mantissaStart) + 1);
        for (qsizetype k = mantissaStart; k < mantissaEnd; ++k)
            buffer.push_back(static_cast<char>(s[k]));
        if (buffer.front() == '.')
            buffer.insert(buffer.begin(), '0');
        if (hasExponent) {
            buffer.push_back('e');
            buffer += std::to_string(exponent);
        }
        // Power of ten of the first significant digit.
        const long long firstDigitExponent =
            (intDigitsAfterLead > 0 ? intDigitsAfterLead - 1 : -(leadingFractionZeros + 1)) +
            exponent;
        value = fromChars(buffer.data(), buffer.data() + buffer.size(), firstDigitExponent + 1);
    }
    return negative ? -value : value;
}

QString NumberToText(double value) {
    if (value == 0)
        return QStringLiteral("0");
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0)
        text[e] = u'E';
    return text;
}

double RoundTo15Digits(double value) {
    if (value == 0)
        return 0.0; // also turns -0 into 0, as the text "0" reads
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return value; // at most 15 digits already
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // buffer holds d.ddddddddddddddde[+-]xx; its own exponent tells overflow from underflow.
    const char* e = buffer;
    while (*e != 'e')
        ++e;
    long long exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    const char* first = buffer + (buffer[0] == '-' ? 1 : 0);
    const double magnitude = fromChars(first, written.ptr, exponent + 1);
    return value < 0 ? -magnitude : magnitude;
}
