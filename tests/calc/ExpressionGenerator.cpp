#include "ExpressionGenerator.h"

#include <functional>
#include <iterator>

std::uint64_t ExpressionGenerator::random() {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int ExpressionGenerator::below(int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

QString ExpressionGenerator::digits(int count) {
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + below(10));
    return s;
}

QString ExpressionGenerator::number() {
    if (below(8) == 0)
        return groupedNumber();
    const int kind = below(100);
    if (kind < 30)
        return QString::number(below(10));
    if (kind < 50)
        return QString::number(below(1000));
    if (kind < 56)
        return QStringLiteral("0");
    if (kind < 64)
        return digits(1 + below(3)) + u'.' + digits(1 + below(3));
    if (kind < 67)
        return u'.' + digits(1 + below(3));
    if (kind < 69)
        return digits(1 + below(2)) + u'.';
    if (kind < 71)
        return QStringLiteral("1.2.3");
    if (kind < 76)
        return QString::number(1 + below(9)) + digits(14 + below(6)); // 15 to 20 digits
    if (kind < 80)
        return QStringLiteral("0.") + digits(below(4)) + digits(15 + below(4)); // long fraction
    if (kind < 82) {
        // Rarely (they make long texts): products that may overflow, numbers near and past
        // DBL_MAX, numbers near and below the smallest double.
        const int rare = below(4);
        if (rare < 2)
            return QString::number(1 + below(9)) + digits(100 + below(60));
        if (rare == 2)
            return QString::number(1 + below(9)) + digits(305 + below(8));
        return QStringLiteral("0.") + QString(300 + below(30), u'0') + digits(1 + below(3));
    }
    if (kind < 86)
        return QString::number(1 + below(9)) + QStringLiteral("0000000000") + digits(below(6));
    if (kind < 89)
        return QStringLiteral("0.") + QString(5 + below(20), u'0') + digits(1 + below(3));
    if (kind < 92)
        return QStringLiteral("999999999999999");
    if (kind < 94)
        return QStringLiteral("0.333333333333333");
    if (kind < 96)
        return QStringLiteral("007");
    return digits(1 + below(30));
}

QString ExpressionGenerator::groupedNumber() {
    // One random draw per statement, so that the order of the draws is fixed.
    QString s = digits(1 + below(3));
    const int groups = 1 + below(4);
    for (int g = 0; g < groups; ++g)
        s += u',' + digits(3);
    const int kind = below(16);
    if (kind == 0)
        return s + u'.' + digits(1 + below(3)); // a fraction
    if (kind == 1)
        return s + u'.';
    if (kind == 2) { // a last group of 1, 2 or 4 digits
        static const int lengths[] = {1, 2, 4};
        return s + u',' + digits(lengths[below(3)]);
    }
    if (kind == 3) { // a first group of 4 or 5 digits
        const QString first = digits(4 + below(2));
        return first + u',' + digits(3);
    }
    if (kind == 4) { // a stray comma before, after or beside an inner one
        const qsizetype at[] = {0, s.size(), s.indexOf(u',')};
        return s.insert(at[below(3)], u',');
    }
    if (kind == 5) // groups after the point
        return digits(1 + below(2)) + u'.' + s;
    if (kind == 6) { // a comma group after the fraction
        s += u'.' + digits(1);
        return s + u',' + digits(3);
    }
    if (kind == 7)
        return s + QStringLiteral(".5.3");
    return s;
}

QString ExpressionGenerator::fragment() {
    static const char16_t* const others[] = {u"a",  u"e", u"E", u"abc", u"aB",     u"==",
                                             u"=",  u"%", u"#", u"\n",  u"\r\n",   u"x",
                                             u"é",  u"ı", u"ß", u"＋",  u"１",     u"\u3000",
                                             u"&H", u"$", u",", u"1,2", u"\u00D7", u"\u00F7"};
    const int kind = below(100);
    if (kind < 36)
        return number();
    if (kind < 62)
        return QString(QChar(u"+-*/\u00D7\u00F7"[below(6)]));
    if (kind < 70)
        return QStringLiteral("(");
    if (kind < 78)
        return QStringLiteral(")");
    if (kind < 86)
        return QString(QChar(u"  \t"[below(3)]));
    if (kind < 88)
        return QString(QChar(static_cast<char16_t>(below(6)))); // classes 0 to 5 by their code
    return QString::fromUtf16(others[below(static_cast<int>(std::size(others)))]);
}

QString ExpressionGenerator::soup() {
    QString s;
    const int count = 1 + below(14);
    for (int i = 0; i < count; ++i)
        s += fragment();
    return s;
}

QString ExpressionGenerator::spaced(const QString& op) {
    switch (below(6)) {
    case 0:
        return u' ' + op + u' ';
    case 1:
        return op + u' ';
    case 2:
        return u' ' + op;
    case 3:
        return u'\t' + op;
    default:
        return op;
    }
}

QString ExpressionGenerator::structured(int depth) {
    QString s;
    const int terms = 1 + below(3);
    for (int t = 0; t < terms; ++t) {
        if (t > 0)
            s += spaced(QString(QChar(u"+-"[below(2)])));
        const int factors = 1 + below(2);
        for (int f = 0; f < factors; ++f) {
            if (f > 0)
                s += spaced(QString(QChar(u"*/\u00D7\u00F7"[below(4)])));
            if (below(4) == 0)
                s += QChar(u"+-"[below(2)]); // a sign before the factor
            if (depth < 4 && below(5) == 0)
                s += u'(' + structured(depth + 1) + u')';
            else
                s += number();
        }
    }
    return s;
}

QString ExpressionGenerator::mutate(QString text) {
    const int edits = below(3);
    for (int e = 0; e < edits; ++e) {
        const int at = text.isEmpty() ? 0 : below(static_cast<int>(text.size()) + 1);
        switch (below(4)) {
        case 0: // insert a fragment
            text.insert(at, fragment());
            break;
        case 1: // drop a character
            if (at < text.size())
                text.remove(at, 1);
            break;
        case 2: // an operator or parenthesis at either end
            if (below(2))
                text.prepend(QChar(u"+-*/\u00D7\u00F7()"[below(8)]));
            else
                text.append(QChar(u"+-*/\u00D7\u00F7()"[below(8)]));
            break;
        default: // a blank somewhere
            text.insert(at, u' ');
            break;
        }
    }
    return text;
}

QString ExpressionGenerator::next() {
    const int kind = below(100);
    if (kind < 35)
        return soup();
    if (kind < 65)
        return structured(0);
    if (kind < 97)
        return mutate(structured(0));
    // Now and then a longer one, so that many empty slots lie between operators and operands.
    QString s;
    const int parts = 5 + below(15);
    for (int i = 0; i < parts; ++i)
        s += below(3) ? structured(1) + spaced(QString(QChar(u"+-*/"[below(4)]))) : soup();
    return mutate(s);
}

QString LongExpression(int length, std::uint64_t seed) {
    ExpressionGenerator g(seed);
    auto smallNumber = [&g] { return QString::number(1 + g.below(99)); };
    // factor := number | "(" expr ")"; term := factor (mul factor){0,2}; expr := term (add term)*
    std::function<QString(int)> expr = [&](int depth) {
        QString s;
        const int terms = 2 + g.below(depth == 0 ? 4 : 3);
        for (int t = 0; t < terms; ++t) {
            if (t > 0)
                s += g.below(2) ? QString(QChar(u"+-"[g.below(2)])) // a sign: a signed number
                                : QStringLiteral(" ") + QChar(u"+-"[g.below(2)]) + u' '; // alone
            const int factors = 1 + g.below(3);
            for (int f = 0; f < factors; ++f) {
                const bool group = depth < 4 && g.below(depth == 0 ? 8 : 4) == 0;
                if (f > 0) // never a division by a group, whose answer may be 0
                    s += group ? QChar(u'*') : QChar(u"**/"[g.below(3)]);
                if (group)
                    s += u'(' + expr(depth + 1) + u')';
                else
                    s += smallNumber();
            }
        }
        return s;
    };
    // Top-level pieces joined by "+" as long as they fit, then padding.
    QString s;
    for (int tries = 0; tries < 64;) {
        const QString piece = expr(0);
        const qsizetype needed = piece.size() + (s.isEmpty() ? 0 : 1);
        if (s.size() + needed + 2 > length) {
            ++tries;
            continue;
        }
        if (!s.isEmpty())
            s += u'+';
        s += piece;
    }
    const qsizetype remaining = length - s.size();
    if (remaining == 1) {
        s += u' '; // a trailing blank: a last token that reads as 0
    } else if (remaining >= 2) {
        s += QString(remaining - 2, u' '); // blanks, then a "+" standing alone and a 1
        s += QStringLiteral("+1");
    }
    return s;
}
