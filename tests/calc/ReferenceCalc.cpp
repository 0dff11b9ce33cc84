/*
 * Evaluates expression text by a literal slot-by-slot procedure. Resolve splits the text into
 * tokens by character class, and ExpAnswer loads them into a 1-based array. Evaluate then
 * collapses each innermost parenthesized group by evaluating it recursively as its own array,
 * applies * and / and then + and - to their nearest non-empty neighbours, and finally sums every
 * slot. Numbers pass between steps as text, read through Val and written through Str at 15
 * significant digits, and any Failure becomes the answer "Error" with a false result.
 * NormalizeExpression rewrites × and ÷ and drops grouping commas first.
 */
#include "ReferenceCalc.h"

#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Reference {
namespace {

// --- Tokenizer
// ------------------------------------------------------------------------------------

// The three tests look at the first character of a one-character text; here they take that
// character itself.
short CharClass(QChar ch) {
    // Upper-casing puts lower-case letters in class 1 with the upper-case ones, so "aB" stays one
    // token.
    const QChar c = ch.toUpper();
    const ushort u = c.unicode();
    if (u == '.' || (u >= '0' && u <= '9'))
        return 0;
    if (u >= 'A' && u <= 'Z')
        return 1;
    if (u == '+')
        return 2;
    if (u == '-')
        return 3;
    if (u == '*')
        return 4;
    if (u == '/')
        return 5;
    // Any other character is its own class by code, so codes 0 to 5 fall into the classes of
    // digits, letters and the four operators, and a character with code 2 joins a neighbouring
    // '+'.
    return static_cast<short>(u);
}

// Only ASCII 0 to 9: neither '.' nor full-width digits count, so "-.5" splits into "-" and ".5".
bool IsDigitChar(QChar ch) {
    const ushort u = ch.unicode();
    return u >= 48 && u <= 57;
}

bool IsOperatorChar(QChar ch) {
    const ushort u = ch.unicode();
    return u == 42 || u == 43 || u == 45 || u == 47;
}

// --- numbers as text -----------------------------------------------------------------------------

struct Failure {};

// The numeric-prefix reading; a value outside the double range is a failure.
double Val(const QString& text) {
    const QByteArray bytes = text.toLatin1(); // non-Latin-1 units become '?', never a digit
    const char* s = bytes.constData();
    const int n = static_cast<int>(bytes.size());
    int i = 0;
    // Leading blanks and tabs are skipped, so a token " " reads as 0.
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    std::string prefix;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        prefix.push_back(s[i++]);
    bool point = false;
    int digits = 0;
    // A second point ends the prefix, so "1.2.3" reads as 1.2 and "007" as 7.
    while (i < n && ((s[i] >= '0' && s[i] <= '9') || (s[i] == '.' && !point))) {
        if (s[i] == '.')
            point = true;
        else
            ++digits;
        prefix.push_back(s[i++]);
    }
    // A text with no digit, such as ".", "+", "(" or "abc", reads as 0 rather than failing.
    if (digits == 0)
        return 0.0;
    // The exponent is taken only when digits follow it, so "2E3" reads 2000 and "1E" reads 1.
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        int k = i + 1;
        std::string exponent = "e";
        if (k < n && (s[k] == '+' || s[k] == '-'))
            exponent.push_back(s[k++]);
        if (k < n && s[k] >= '0' && s[k] <= '9') {
            while (k < n && s[k] >= '0' && s[k] <= '9')
                exponent.push_back(s[k++]);
            prefix += exponent;
        }
    }
    errno = 0;
    // Only an infinite result counts as failure; a value too small for a double comes back as 0 or
    // a subnormal and is kept.
    const double value = std::strtod(prefix.c_str(), nullptr);
    if (std::isinf(value))
        throw Failure{}; // overflow
    return value;
}

// Writing a number as text: 15 significant digits, exponent form from 1E+15 and below 1E-4.
QString Str(double value) {
    if (std::isinf(value) || std::isnan(value))
        throw Failure{};
    // Negative zero compares equal here too and is written "0".
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // Examples: 1/3 gives "0.333333333333333", 1e15 gives "1e+15" and then "1E+15", 0.00001 gives
    // "1E-05", while 123456789012345 and 0.0001 stay plain.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    QString text = QString::fromLatin1(buffer);
    text.replace(u'e', u'E');
    return text;
}

// --- Evaluator
// ------------------------------------------------------------------------------------

// A text array: cells[k] is slot k. Slot 0 exists only where hasSlot0 (a group array).
struct Array {
    std::vector<QString> cells;
    bool hasSlot0 = false;
    // An empty vector gives -1, so the loops over 1..U do nothing.
    int upper() const { return static_cast<int>(cells.size()) - 1; }
};

// Entry 0 is unused; pass 0 picks entries 1 and 2 (* and /), pass 1 picks entries 3 and 4 (+ and
// -).
const QString OperatorTable[5] = {QString(), QStringLiteral("*"), QStringLiteral("/"),
                                  QStringLiteral("+"), QStringLiteral("-")};

void EmptySlot(Array& a, int k) {
    if (k < 0 || k > a.upper() || (k == 0 && !a.hasSlot0))
        throw Failure{}; // subscript out of range
    a.cells[static_cast<size_t>(k)].clear();
}

QString ApplyOperator(const QString& left, const QString& right, const QString& op) {
    const double l = Val(left);
    const double r = Val(right);
    double result;
    if (op == QLatin1String("*")) {
        result = l * r;
    } else if (op == QLatin1String("/")) {
        if (r == 0)
            throw Failure{}; // division by zero, 0/0 too
        result = l / r;
    } else if (op == QLatin1String("+")) {
        result = l + r;
    } else {
        result = l - r;
    }
    return Str(result); // fails outside the double range
}

bool ExpAnswerArray(Array& strExp, QString& strAns, const std::function<void()>& pump);

QString Evaluate(Array& a, const std::function<void()>& pump) {
    // This is how an empty token list becomes "Error"; a group "()" instead has slot 0 and
    // evaluates to "0".
    if (a.cells.empty())
        throw Failure{}; // an array without any slot
    const int U = a.upper();

    // Phase 1: parentheses.
    int P = 0;
    // P holds the latest "(" seen, so the first ")" closes the innermost group; for "(", "2", "*",
    // "3", ")" the slots 1 to 5 are cleared and "6" lands in slot 1.
    for (int i = 1; i <= U; ++i) {
        if (a.cells[i] == QLatin1String("(")) {
            P = i;
        } else if (a.cells[i] == QLatin1String(")")) {
            // At the top level a ")" before any "(" leaves P at 0, and this throws, giving
            // "Error"; inside a group slot 0 exists, and the group then starts at slot 1.
            EmptySlot(a, P);
            EmptySlot(a, i);
            const int m = i - P - 1;
            Array group;
            group.hasSlot0 = true;
            group.cells.resize(static_cast<size_t>(m) + 1);
            for (int k = 1; k <= m; ++k)
                group.cells[k] = a.cells[P + k];
            // This clears the "(" and the inner slots; the ")" was cleared just above.
            for (int k = P; k <= P + m; ++k)
                EmptySlot(a, k);
            QString answer;
            // A failing group makes the whole expression fail.
            if (!ExpAnswerArray(group, answer, pump))
                throw Failure{};
            a.cells[P] = answer;
            i = 0; // the next scan starts again at slot 1; P is kept
        }
    }

    // Phase 2: two operator passes.
    for (int level = 0; level < 2; ++level) {
        const QString& op1 = OperatorTable[1 + 2 * level];
        const QString& op2 = OperatorTable[2 + 2 * level];
        for (int j = 1; j <= U; ++j) {
            if (a.cells[j].isEmpty() || (a.cells[j] != op1 && a.cells[j] != op2))
                continue;
            int leftOffset = 0;
            double leftValue = 0;
            // The search walks left past empty slots; a non-numeric neighbour such as "abc" or
            // another operator is non-empty and is taken as 0.
            for (;;) {
                if (pump)
                    pump();
                leftOffset -= 1;
                if (j + leftOffset < 1) {
                    leftValue = 0;
                    break;
                }
                // Val of an empty slot is 0 and cannot throw.
                leftValue = Val(a.cells[j + leftOffset]);
                if (!a.cells[j + leftOffset].isEmpty())
                    break;
            }
            int rightOffset = 0;
            double rightValue = 0;
            for (;;) {
                if (pump)
                    pump();
                rightOffset += 1;
                if (j + rightOffset > U) {
                    rightValue = 0;
                    break;
                }
                rightValue = Val(a.cells[j + rightOffset]);
                if (!a.cells[j + rightOffset].isEmpty())
                    break;
            }
            // Both operands pass through Str first, so each is rounded to 15 significant digits
            // before the operator applies.
            const QString result = ApplyOperator(Str(leftValue), Str(rightValue), a.cells[j]);
            a.cells[j] = result;
            // If nothing lay to the left, this is slot 0: at the top level it throws, so a
            // standalone leading "-" gives "Error", while inside a group "( - 3 )" gives -3.
            EmptySlot(a, j + leftOffset);
            EmptySlot(a, j + rightOffset); // slot U + 1 does not exist: the vector ends at U
            // Restarting finds operators left to right: "8 / 2 / 2" first puts "4" in slot 2, then
            // that slot's 4 divided by slot 5's 2 leaves "2".
            j = 0;                         // restart the pass at slot 1
        }
    }

    // Phase 3: the sum.
    double sum = 0;
    // Every remaining slot is added, so tokens with no operator between them sum: "3-5" becomes
    // the tokens "3" and "-5", which add to -2.
    for (int i = 1; i <= U; ++i) {
        sum += Val(a.cells[i]);
        if (std::isinf(sum) || std::isnan(sum))
            throw Failure{}; // overflow
    }
    return Str(sum);
}

bool ExpAnswerArray(Array& strExp, QString& strAns, const std::function<void()>& pump) {
    try {
        strAns = Evaluate(strExp, pump);
        return true;
    } catch (const Failure&) {
        strAns = QStringLiteral("Error");
        return false;
    }
}

} // namespace

// S is the 1-based start of the current token, and i the 1-based position of the character being
// looked at.
void Resolve(const QString& strExp, QStringList& dstArr, bool emulate16BitLimits) {
    const int L = static_cast<int>(strExp.size());
    // With emulation, a text longer than 32,767 characters yields no tokens at all and leaves
    // dstArr untouched.
    if (emulate16BitLimits && L > 32767)
        return; // the length does not fit its 16-bit variable
    int S = 1;
    [[maybe_unused]] int tokenCount =
        0; // the slot-by-slot procedure counts its tokens; QStringList knows its size
    int i;
    for (i = 2; i <= L; ++i) {
        const QChar current = strExp.at(i - 1);
        const QChar previous = strExp.at(i - 2);
        // A blank or tab is skipped as a token start, so "2 * 3" gives "2", "*", "3"; a trailing
        // blank still forms a last token " ".
        if (previous == u' ' || previous == u'\t') {
            S = i;
            continue;
        }
        // Equal classes continue a token ("abc", "1.2.3", "=="), except that each parenthesis
        // stands alone and doubled operators split: "**" gives "*" and "*".
        if (CharClass(current) == CharClass(previous) && previous != u'(' && previous != u')' &&
            !(IsOperatorChar(current) && IsOperatorChar(previous)))
            continue;
        // A sign followed by a digit joins it, so "--5" gives "-" and "-5".
        if ((previous == u'+' || previous == u'-') && IsDigitChar(current))
            continue;
        tokenCount += 1;
        dstArr.append(strExp.mid(S - 1, i - S));
        S = i;
    }
    // For a one-character text the last token is that character; for an empty text it is an empty
    // token, which evaluates to "0".
    if (L < 2)
        i = 2;
    // A text of exactly 32,767 characters ends the scan with i at 32,768 and so loses its last
    // token.
    if (emulate16BitLimits && i > 32767)
        return; // the scan counter stepped past 32,767: the last token is lost
    tokenCount += 1;
    dstArr.append(strExp.mid(S - 1, i - S));
}

bool ExpAnswer(QStringList& strExp, QString& strAns, const std::function<void()>& pump) {
    Array top;
    if (!strExp.isEmpty()) {
        top.cells.reserve(static_cast<size_t>(strExp.size()) + 1);
        // Slot 0 is kept only as a placeholder so that token k sits at index k.
        top.cells.emplace_back(); // slot 0: does not exist (hasSlot0 false)
        for (const QString& s : std::as_const(strExp))
            top.cells.push_back(s);
    }
    return ExpAnswerArray(top, strAns, pump);
}

QString NormalizeExpression(const QString& expression) {
    QString text = expression;
    text.replace(QChar(0x00D7), u'*');
    text.replace(QChar(0x00F7), u'/');
    static const QRegularExpression grouped(QStringLiteral(
        R"((?<![0-9.,])[0-9]{1,3}(?:,[0-9]{3})+(?=(?:\.[0-9]*)?(?![0-9.]|,[0-9])))"));
    QString result;
    qsizetype copied = 0;
    for (QRegularExpressionMatchIterator it = grouped.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Text between matches is copied unchanged; only the commas inside a match are removed.
        result += text.mid(copied, match.capturedStart() - copied);
        result += match.captured().remove(u',');
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

QString Evaluate(const QString& expression, const std::function<void()>& pump) {
    QStringList tokens;
    Resolve(expression, tokens);
    QString answer;
    // The success flag is not needed here, because a failure already leaves "Error" as the answer
    // text.
    ExpAnswer(tokens, answer, pump);
    return answer;
}

} // namespace Reference
