#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

// The evaluator of four-function arithmetic on text: Resolve cuts an expression
// into text tokens, ExpAnswer evaluates the token array and writes the answer as text.
//
// ExpAnswer gives, for every array, the answer of the slot-by-slot procedure (innermost groups cut
// out and evaluated by nested calls, scans restarted at slot 1 after every operation, operands
// found by stepping over empty slots, a final sum), but in time linear in the number of slots: one
// pass keeps a stack of the open parentheses and evaluates each group as it closes; each operator
// pass is one left-to-right stream with the results so far on a stack, since the slot-by-slot
// procedure's leftmost-first order never leaves an operator of the same pass to the left of the one
// applied. The tests hold a literal transcription of the slot-by-slot procedure and compare the two
// on generated expressions.
//
// Numbers are doubles carried with 15 significant digits between steps, exactly as if they were
// written as text and read back (NumberText.h); a number outside the double range, a division by
// zero or any misplaced operator gives the answer "Error".
//
// The expression length limit: an expression of more than 32,767 characters gives no token (so the
// answer "Error"); one of exactly 32,767 characters is tokenized whole (a 16-bit scan would lose
// its last token there).
//
// Events: during a long evaluation ExpAnswer calls the object's event pump (setEventPump) once
// every PumpInterval units of work (a unit is one slot looked at by one phase or pass): about every
// 0.1 ms on the longest expression, so the window stays responsive while the pump costs little. The
// pump may do anything, also start another evaluation on this object, set another pump or destroy
// the object: an evaluation keeps all its state in the call, reads its token array only before the
// first call of the pump, never touches the object after it, and writes strAns once, at the end. A
// running evaluation calls whatever pump the object has at that moment (a pump set during it from
// then on), and none once the object is destroyed.
class StringCalc {
public:
    StringCalc(); // fills OperatorTable

    // A copy has a pump of its own, set to the same function; setEventPump on one leaves the
    // other alone. Destroying the object ends the pump calls of its running evaluations.
    StringCalc(const StringCalc& other);
    StringCalc& operator=(const StringCalc& other);
    ~StringCalc();

    // Cuts strExp into tokens and appends them to dstArr (dstArr[0] is slot 1). Nothing is appended
    // for an expression of more than MaxExpressionLength characters.
    void Resolve(QString strExp, QStringList& dstArr) const;

    // Evaluates the top-level token array strExp and writes the answer to strAns: the sum as text
    // on success (true), "Error" on failure (false). strExp is read, not changed (the slot-by-slot
    // procedure lets the evaluation leave it in any state; no caller uses it again). An empty array
    // fails.
    bool ExpAnswer(QStringList& strExp, QString& strAns) const;

    // The function that lets the user interface process pending events; empty: none.
    void setEventPump(std::function<void()> pump);

    static constexpr int MaxExpressionLength = 32767;
    static constexpr int PumpInterval = 2048;

private:
    static qint16 CharClass(QChar ch);
    static bool IsDigitChar(QChar ch);
    static bool IsOperatorChar(QChar ch);

    // "*", "/", "+", "-": the first two form the first precedence level, the last two the second.
    std::array<QChar, 4> OperatorTable;
    // The pump, in a holder shared with the running evaluations: they look into the holder at each
    // call and find it empty once the object is gone.
    std::shared_ptr<std::shared_ptr<const std::function<void()>>> eventPump;
};
