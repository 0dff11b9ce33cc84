#pragma once

#include <QString>

class StringCalc;

// The calculation command without its window: frmEditor's mnu_Keisan / "sun" handler
// reads the selection, stops when SelLength is 0, and writes what CalculationText gives over the
// selection of the moment.

// The text that replaces the selection: the expression, " = " and the answer formatted "#,##0".
// The expression is the selected text with the blanks at both ends removed, and the ideographic
// spaces U+3000 there too (this program's choice: a full-width space typed around a full-width
// expression does not come back as a half-width blank), then converted with ConvertChars(Narrow).
// Tabs, line breaks and every other character stay. The evaluation reads that expression through
// NormalizeExpression (× and ÷ as "*" and "/", 1,000 as 1000); the written expression keeps the
// user's characters. An expression of more than 32,767 characters as written gives the answer
// "Error", whatever NormalizeExpression would remove. An empty selectedText (SelLength 0) gives a
// null QString: nothing to write. calc is the window's one StringCalc; its event pump runs during
// long evaluations, and CalculationText does not touch calc once the evaluation has started, so
// the pump may even destroy it (the window closing); the caller must then not write the result.
QString CalculationText(StringCalc& calc, const QString& selectedText);

// The answer formatted with "#,##0": when it reads as a number (optional sign, digits with at most
// one point, optional exponent; 1E+15 too), the value brought to a whole number with halves away
// from zero (2.5 gives 3, -2.5 gives -3), a minus sign when negative, the digits in full (1E+15
// gives 1,000,000,000,000,000) with a comma between groups of three. The rounding works on the
// decimal digits of the text, not on a double. A negative value that becomes 0 is written 0,
// without a minus sign (this program's choice). Any other text, "Error" among them, and a number
// outside the double range come back unchanged.
QString FormatWholeNumber(const QString& answer);
