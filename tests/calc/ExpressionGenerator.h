#pragma once

#include <QString>

#include <cstdint>

// Expressions for the differential test and the benchmark. Deterministic for a given seed on every
// platform (its own generator and arithmetic, no std:: distributions).
class ExpressionGenerator {
public:
    explicit ExpressionGenerator(std::uint64_t seed)
        : state(seed) {}

    // A short expression (up to about 60 characters, now and then a few hundred) biased toward the
    // quirks of the tokenizer and the evaluator: signs glued to digits or standing alone, blanks
    // and tabs, groups balanced, unbalanced, empty and ")" before "(", letters, "==", line breaks,
    // operators at both ends and doubled, long, huge (overflowing) and tiny numbers, division by
    // zero, a few control characters whose codes collide with the character classes; × and ÷,
    // numbers grouped with commas (1,000, 12,345.5) and near misses (1,2, 1,0000, 1000,000, 1,,000,
    // 1,000.5,000).
    QString next();

    std::uint64_t random();
    int below(int n); // 0 .. n-1

private:
    QString digits(int count);
    QString number();
    QString groupedNumber();
    QString fragment();
    QString soup();
    QString structured(int depth);
    QString spaced(const QString& op);
    QString mutate(QString text);

    std::uint64_t state;
};

// An expression of exactly `length` characters: sums of products and quotients of small numbers
// with groups nested up to four deep, one operator character in about every four characters (about
// 8,000 in 32,767 characters), "+" and "-" both glued to their numbers (signs) and standing alone
// between blanks (operators), most of them at the top level. Its answer is a number, not "Error".
QString LongExpression(int length, std::uint64_t seed = 1);
