#pragma once

#include <QString>
#include <optional>

// Numbers read from what a user typed into a small text field. A number is written with ASCII
// digits, an optional leading sign and at most one decimal point ("12", "-3", "2.", ".5"); blanks
// are the characters QChar::isSpace() accepts.

// The number at the start of the text, after leading blanks; reading stops at the first character
// that cannot continue it. Text that begins with no number reads as 0.
double LeadingNumber(const QString& text);

// The whole text as one number, blanks around it allowed. No value when anything else is in it.
std::optional<double> WholeNumber(const QString& text);

// The nearest whole number, halves going to the even one (0.5 gives 0, 1.5 and 2.5 give 2).
double RoundHalfEven(double value);
