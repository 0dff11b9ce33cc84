#include "calc/CalcCommand.h"

#include "calc/NormalizeExpression.h"
#include "calc/NumberText.h"
#include "calc/StringCalc.h"
#include "tools/CharConversion.h"

#include <cmath>

namespace {

bool isTrimmed(QChar c) {
    return c == u' ' || c == u'\u3000';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString CalculationText(StringCalc& calc, const QString& selectedText) {
    if (selectedText.isEmpty())
        return QString();
    qsizetype first = 0;
    qsizetype last = selectedText.size();
    while (first < last && isTrimmed(selectedText[first]))
        ++first;
    while (last > first && isTrimmed(selectedText[last - 1]))
        --last;
    const QString expression =
        ConvertChars(selectedText.mid(first, last - first), CharConversion::Narrow);

    // The length limit counts the characters as written: removing the commas of grouped numbers
    // does not bring a too long expression within it.
    QStringList tokens;
    if (expression.size() <= StringCalc::MaxExpressionLength)
        calc.Resolve(NormalizeExpression(expression), tokens);
    QString answer;
    calc.ExpAnswer(tokens, answer); // the truth value is not used; "Error" is an answer too
    return expression + QStringLiteral(" = ") + FormatWholeNumber(answer);
}

QString FormatWholeNumber(const QString& answer) {
    // The number's syntax, over the whole text (blanks allowed around it).
    const qsizetype n = answer.size();
    qsizetype i = 0;
    while (i < n && answer[i] == u' ')
        ++i;
    qsizetype end = n;
    while (end > i && answer[end - 1] == u' ')
        --end;
    bool negative = false;
    if (i < end && (answer[i] == u'+' || answer[i] == u'-')) {
        negative = answer[i] == u'-';
        ++i;
    }
    QString digits;             // the mantissa's digits without the point
    qsizetype pointDigits = -1; // digits before the point
    for (; i < end; ++i) {
        if (isDigit(answer[i]))
            digits += answer[i];
        else if (answer[i] == u'.' && pointDigits < 0)
            pointDigits = digits.size();
        else
            break;
    }
    if (digits.isEmpty())
        return answer;
    if (pointDigits < 0)
        pointDigits = digits.size();
    long long exponent = 0;
    if (i < end && (answer[i] == u'E' || answer[i] == u'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (answer[i] == u'+' || answer[i] == u'-')) {
            exponentNegative = answer[i] == u'-';
            ++i;
        }
        if (i == end || !isDigit(answer[i]))
            return answer;
        for (; i < end && isDigit(answer[i]); ++i) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (answer[i].unicode() - u'0');
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != end)
        return answer; // not a number as a whole
    if (std::isinf(NumericPrefixValue(answer)))
        return answer; // outside the double range: not a number either

    // The whole part and the first digit after the point, from the decimal digits.
    const long long wholeDigits = static_cast<long long>(pointDigits) + exponent;
    QString whole;
    int firstFractionDigit = 0;
    if (wholeDigits > 0) {
        if (wholeDigits <= digits.size()) {
            whole = digits.left(static_cast<qsizetype>(wholeDigits));
            if (wholeDigits < digits.size())
                firstFractionDigit = digits[static_cast<qsizetype>(wholeDigits)].unicode() - u'0';
        } else {
            // Within the double range, so at most a few hundred zeros.
            whole = digits + QString(static_cast<qsizetype>(wholeDigits) - digits.size(), u'0');
        }
    } else if (wholeDigits == 0) {
        firstFractionDigit = digits[0].unicode() - u'0';
    }
    if (firstFractionDigit >= 5) { // half or more: away from zero
        qsizetype k = whole.size() - 1;
        while (k >= 0 && whole[k] == u'9') {
            whole[k] = u'0';
            --k;
        }
        if (k >= 0)
            whole[k] = QChar(whole[k].unicode() + 1);
        else
            whole.prepend(u'1');
    }
    qsizetype leading = 0;
    while (leading < whole.size() && whole[leading] == u'0')
        ++leading;
    whole.remove(0, leading);
    if (whole.isEmpty())
        return QStringLiteral("0"); // also a negative value that rounds to 0

    QString text;
    text.reserve(whole.size() + whole.size() / 3 + 1);
    if (negative)
        text += u'-';
    for (qsizetype k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            text += u',';
        text += whole[k];
    }
    return text;
}
