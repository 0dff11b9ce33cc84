#pragma once

#include <QString>
#include <QStringView>

// The number reading and writing of the evaluator, shared by StringCalc and the
// calculation command. Locale-independent: a period is the decimal point whatever the locale.

// The numeric-prefix reading: skips leading blanks and tabs, then reads the longest prefix made of
// an optional sign, digits with at most one decimal point, and an optional exponent (E or e,
// optional sign, at least one digit). A text without such a prefix reads as 0 ("", "(", "*", "abc",
// "-", "."); 1.2.3 reads as 1.2. A value outside the double range reads as +inf or -inf (the caller
// turns that into a failure); one too small for a double reads as 0 or a subnormal.
// When significantDigits is given it receives the number of mantissa digits from the first
// non-zero one on (trailing zeros included), which tells whether the prefix survives a round trip
// through 15 significant digits unchanged (at most 15 digits and no exponent: it does).
double NumericPrefixValue(QStringView text, int* significantDigits = nullptr);

// The value brought to 15 significant digits (nearest) and written as text: plain decimal form
// below 1E+15 (a minus sign for a negative value, a period only where a fraction remains, no
// trailing zeros; zero, a negative zero too, is "0"); exponent form at 1E+15 and above
// (1.52415787501905E+16, 1E+15). Small magnitudes below 1E-4 are written in exponent form too
// (0.0001 but 1E-05): that choice is left to the implementer and does not change any answer, since
// NumericPrefixValue reads both forms to the same double. This is printf's "%.15g" in the C locale
// with an upper-case E. The value must be finite.
QString NumberToText(double value);

// NumericPrefixValue(NumberToText(value)): the double that the text of value reads back as, that is
// the value carried between two steps of an evaluation. +-inf when that text lies outside the
// double range (1.79769313486232E+308 does). Exact whole numbers below 1E+15 come back unchanged
// without any text being written. Idempotent: RoundTo15Digits(RoundTo15Digits(x)) ==
// RoundTo15Digits(x).
double RoundTo15Digits(double value);
