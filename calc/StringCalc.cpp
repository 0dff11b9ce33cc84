#include "calc/StringCalc.h"

#include "calc/NumberText.h"

#include <cmath>
#include <utility>
#include <vector>

StringCalc::StringCalc()
    : OperatorTable{QChar(u'*'), QChar(u'/'), QChar(u'+'), QChar(u'-')}
    , eventPump(std::make_shared<std::shared_ptr<const std::function<void()>>>()) {}

StringCalc::StringCalc(const StringCalc& other)
    : OperatorTable(other.OperatorTable)
    , eventPump(std::make_shared<std::shared_ptr<const std::function<void()>>>(*other.eventPump)) {}

StringCalc& StringCalc::operator=(const StringCalc& other) {
    if (this != &other) {
        OperatorTable = other.OperatorTable;
        *eventPump = *other.eventPump;
    }
    return *this;
}

StringCalc::~StringCalc() {
    eventPump->reset();
}

void StringCalc::setEventPump(std::function<void()> pump) {
    // A new function object rather than an assignment to the old one: the old one may be running
    // at this moment (this call may come from inside it); the evaluation that runs it holds its
    // own reference until it returns.
    *eventPump = pump ? std::make_shared<const std::function<void()>>(std::move(pump)) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The tokenizer

qint16 StringCalc::CharClass(QChar ch) {
    char16_t c = ch.unicode();
    if (c >= 0x80)
        c = ch.toUpper().unicode(); // ASCII upper-cases by hand, below, for speed
    else if (c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - (u'a' - u'A'));
    if (c == u'.' || (c >= u'0' && c <= u'9'))
        return 0;
    if (c >= u'A' && c <= u'Z')
        return 1;
    switch (c) {
    case u'+':
        return 2;
    case u'-':
        return 3;
    case u'*':
        return 4;
    case u'/':
        return 5;
    default:
        return static_cast<qint16>(c); // its own code, signed as a 16-bit number
    }
}

bool StringCalc::IsDigitChar(QChar ch) {
    return ch.unicode() >= u'0' && ch.unicode() <= u'9';
}

bool StringCalc::IsOperatorChar(QChar ch) {
    const char16_t c = ch.unicode();
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

// strExp by value, as the design fixes the signature.
void StringCalc::Resolve(QString strExp, // NOLINT(performance-unnecessary-value-param)
                         QStringList& dstArr) const {
    const qsizetype length = strExp.size();
    // Positions count in signed 16 bits: a longer text fails before its first token. A text of
    // exactly 32,767 characters, which a 16-bit scan would cut short, is tokenized whole.
    if (length > MaxExpressionLength)
        return;
    const QChar* text = strExp.constData();
    qsizetype start = 0; // the token start S, 0-based
    qint16 previousClass = length > 0 ? CharClass(text[0]) : 0;
    for (qsizetype i = 1; i < length; ++i) {
        const QChar previous = text[i - 1];
        const QChar current = text[i];
        const qint16 currentClass = CharClass(current);
        const qint16 pClass = std::exchange(previousClass, currentClass);
        // 1. A blank or tab before: dropped, the next token starts here.
        if (previous == u' ' || previous == u'\t') {
            start = i;
            continue;
        }
        // 2. The run goes on within one class, but never after a parenthesis nor between two
        //    operator characters.
        if (pClass == currentClass && previous != u'(' && previous != u')' &&
            !(IsOperatorChar(previous) && IsOperatorChar(current)))
            continue;
        // 3. A sign directly before a digit stays with it.
        if ((previous == u'+' || previous == u'-') && IsDigitChar(current))
            continue;
        // 4. Cut.
        dstArr.append(strExp.mid(start, i - start));
        start = i;
    }
    // The rest of the text: the last token (the empty text for an empty expression).
    dstArr.append(strExp.mid(start));
}

// ---------------------------------------------------------------------------------------------
// The evaluator

namespace {

// One non-empty slot.
struct Item {
    double value;    // its numeric reading (+-inf: outside the double range, a failure once read)
    double operand;  // the reading of the operand text written from value, 15 digits (inf: failure)
    char16_t symbol; // '(' ')' '*' '/' '+' '-' for those one-character texts, 0 for any other text
};

Item classify(const QString& text) {
    if (text.size() == 1) {
        const char16_t c = text.front().unicode();
        switch (c) {
        case u'(':
        case u')':
        case u'*':
        case u'/':
        case u'+':
        case u'-':
            return {0.0, 0.0, c};
        default:
            break;
        }
    }
    int digits = 0;
    const double value = NumericPrefixValue(text, &digits);
    double operand = value;
    if (value == 0)
        operand = 0.0; // "-0" is written "0"
    else if (std::isfinite(value) && digits > 15)
        operand = RoundTo15Digits(value); // a prefix of at most 15 digits reads back unchanged
    return {value, operand, 0};
}

// left op right on two operands already rounded to 15 digits. False: division by zero (0/0 too) or
// a result outside the double range.
bool ApplyOperator(double left, double right, char16_t op, double& result) {
    switch (op) {
    case u'*':
        result = left * right;
        break;
    case u'/':
        if (right == 0)
            return false;
        result = left / right;
        break;
    case u'+':
        result = left + right;
        break;
    default:
        result = left - right;
        break;
    }
    return std::isfinite(result);
}

// The state of one ExpAnswer call. Nothing in it refers to the StringCalc object.
class Evaluation {
public:
    Evaluation(std::shared_ptr<const std::shared_ptr<const std::function<void()>>> pump,
               const std::array<QChar, 4>& operators)
        : pump(std::move(pump))
        , level1{operators[0].unicode(), operators[1].unicode()}
        , level2{operators[2].unicode(), operators[3].unicode()} {}

    // The whole evaluation of the top-level array: phase 1 here, phases 2 and 3 in evaluate().
    bool run(std::vector<Item>& items, double& sum) {
        // Phase 1. `top` holds the non-empty slots of the array as the slot-by-slot procedure
        // leaves them, for every slot up to the current one. A ")" pairs with the last "(" still
        // open (the slot-by-slot procedure's rescan from slot 1 meets exactly those "(" before it),
        // or, when none is open, with the slot where the last group's answer was stored (the
        // slot-by-slot procedure's kept P); with neither, it would empty slot 0, which the
        // top-level array does not have.
        std::vector<Item> top;
        top.reserve(items.size());
        std::vector<size_t> open;
        size_t lastGroup = 0;
        bool haveGroup = false;
        for (const Item& item : items) {
            tick();
            if (item.symbol == u'(') {
                open.push_back(top.size());
                top.push_back(item);
            } else if (item.symbol == u')') {
                size_t p;
                if (!open.empty()) {
                    p = open.back();
                    open.pop_back();
                } else if (haveGroup) {
                    p = lastGroup;
                } else {
                    return false;
                }
                double groupSum;
                if (!evaluate(top.data() + p + 1, top.size() - p - 1, true, groupSum))
                    return false;
                const double answer = RoundTo15Digits(groupSum); // stored as text, read back
                top.resize(p + 1);
                top[p] = Item{answer, answer, 0};
                lastGroup = p;
                haveGroup = true;
            } else {
                top.push_back(item);
            }
        }
        items.clear();
        items.shrink_to_fit();
        return evaluate(top.data(), top.size(), false, sum);
    }

private:
    void tick() {
        if (--countdown == 0) {
            countdown = StringCalc::PumpInterval;
            // A reference of its own for the time of the call: the pump may replace itself.
            if (const std::shared_ptr<const std::function<void()>> current = *pump)
                (*current)();
        }
    }

    // Phases 2 and 3 on the non-empty slots of one array, in slot order. In a group array a left
    // operand search that runs off the array ends on slot 0, which exists there: the operand is 0.
    bool evaluate(const Item* cells, size_t count, bool group, double& sum) {
        if (!pass(cells, count, afterLevel1, level1, group))
            return false;
        if (!pass(afterLevel1.data(), afterLevel1.size(), afterLevel2, level2, group))
            return false;
        sum = 0.0;
        for (const Item& item : afterLevel2) {
            tick();
            if (!std::isfinite(item.value))
                return false;
            sum += item.value;
        }
        return std::isfinite(sum);
    }

    // One operator pass. Each application takes the nearest non-empty slot on either side: on the
    // left that is the last slot kept so far (every operator of this pass to the left has already
    // been applied, as the slot-by-slot procedure always takes the leftmost), on the right the next
    // slot, whatever it holds. The result takes the operator's place between what was left of the
    // two operands.
    bool pass(const Item* in, size_t count, std::vector<Item>& out, const char16_t (&ops)[2],
              bool group) {
        out.clear();
        for (size_t k = 0; k < count; ++k) {
            tick();
            const Item& item = in[k];
            if (item.symbol == 0 || (item.symbol != ops[0] && item.symbol != ops[1])) {
                out.push_back(item);
                continue;
            }
            double left = 0.0;
            if (!out.empty()) {
                left = out.back().operand;
                out.pop_back();
            } else if (!group) {
                return false; // slot 0 of the top-level array cannot be emptied
            }
            if (k + 1 == count)
                return false; // slot U + 1 never exists
            const double right = in[++k].operand;
            double result;
            if (!std::isfinite(left) || !std::isfinite(right) ||
                !ApplyOperator(left, right, item.symbol, result))
                return false;
            const double stored = RoundTo15Digits(result);
            out.push_back(Item{stored, stored, 0});
        }
        return true;
    }

    std::shared_ptr<const std::shared_ptr<const std::function<void()>>> pump;
    char16_t level1[2];
    char16_t level2[2];
    int countdown = StringCalc::PumpInterval;
    std::vector<Item> afterLevel1;
    std::vector<Item> afterLevel2;
};

} // namespace

bool StringCalc::ExpAnswer(QStringList& strExp, QString& strAns) const {
    if (strExp.isEmpty()) {
        strAns = QStringLiteral("Error");
        return false;
    }
    // Everything the evaluation needs is taken from the object and the array here, before the
    // first call of the event pump.
    Evaluation evaluation(eventPump, OperatorTable);
    std::vector<Item> items;
    items.reserve(static_cast<size_t>(strExp.size()));
    for (const QString& slot : std::as_const(strExp)) {
        if (!slot.isEmpty())
            items.push_back(classify(slot));
    }
    double sum;
    if (!evaluation.run(items, sum)) {
        strAns = QStringLiteral("Error");
        return false;
    }
    strAns = NumberToText(sum);
    return true;
}
