#pragma once

#include <QString>

// The expression as the evaluator is to read it, from the expression as people write it. Applied
// by the calculation command to the narrowed selection just before tokenizing; the written result
// keeps the user's own characters. The tokenizer and the evaluator know only "*", "/" and plain
// digits: left to them, × is a token that reads as 0 and what remains is summed, so 3×4 would give
// 7 and 1,000+2,000 would give 3.
//
// - The multiplication sign × U+00D7 becomes "*" and the division sign ÷ U+00F7 becomes "/".
// - A number written with a comma between digit groups loses its commas: 1,000 reads as 1000,
//   12,345,678 as 12345678, 1,000.5 as 1000.5. A numeral here is a longest run of digits,
//   periods and commas that have a digit right after them; its commas go only when it is exactly
//   a group of 1 to 3 digits, one or more commas each followed by exactly 3 digits, and optionally
//   a period and a fraction (1,000. and 1,000.25 too). Any other numeral is left as it is and
//   reads as before: 1,2 stays two numbers, and so do 1,0000, 1000,000, 1,000,00, 1,,000, ,1,000,
//   0.5,000 and 1,000.5,000 (digits after the point are never grouped). A comma that no digit
//   follows ends the numeral: in "1,000, 2,000" both numbers lose their inner comma.
//
// Works on ASCII digits and commas: full-width ones are narrowed by the caller first. Never
// lengthens the text; every other character is copied unchanged.
QString NormalizeExpression(const QString& expression);
