#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A literal, slow transcription of the tokenizer and evaluator procedures, step by step as they are
// written: arrays of text slots numbered from 1 (a group array also has slot 0), every scan
// restarted at slot 1 after each group and each operation, operands searched slot by slot with the
// event pump called at every step, every number written as text ("%.15g") and read back (strtod)
// between steps, failures as exceptions caught at the top. Its number reading and writing are its
// own, independent of calc/NumberText.
//
// It exists only to be compared with StringCalc (tests, benchmark); it is quadratic in the length.
namespace Reference {

// The tokenizer. With emulate16BitLimits the positions are signed 16-bit numbers, as the
// procedure counts them:
// more than 32,767 characters give no token, exactly 32,767 lose the last token (the fault that
// StringCalc mends). Without it, any length is tokenized whole.
void Resolve(const QString& strExp, QStringList& dstArr, bool emulate16BitLimits = false);

// The evaluator on a top-level array. pump is called at every step of every operand search.
bool ExpAnswer(QStringList& strExp, QString& strAns, const std::function<void()>& pump = {});

// The two rules the calculation command applies before tokenizing, stated as a regular expression
// rather than a scan: × and ÷ become "*" and "/"; a grouped number (1 to 3 digits, then one or more
// commas each followed by 3 digits, optionally a period and digits) loses its commas when nothing
// before it is a digit, a period or a comma, and nothing after it is a digit, a period or a comma
// with a digit beyond.
QString NormalizeExpression(const QString& expression);

// Resolve (without the 16-bit limits) then ExpAnswer: the answer text.
QString Evaluate(const QString& expression, const std::function<void()>& pump = {});

} // namespace Reference
