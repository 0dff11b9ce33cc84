// StringCalc against the literal, slow reference procedure (ReferenceCalc) on generated
// expressions biased toward the quirks, both after the calculation command's input rules
// (NormalizeExpression against the reference's own statement of them). The seed is fixed: a failure
// names the expression's number and text, and reproduces.
#include "calc/NormalizeExpression.h"
#include "calc/StringCalc.h"

#include "ExpressionGenerator.h"
#include "ReferenceCalc.h"

#include <gtest/gtest.h>

namespace {

// The fixed seed makes every run draw the same expressions, so a failure number always points to
// the same text.
constexpr std::uint64_t kSeed = 0x8A1C0DE5EEDULL;
constexpr int kExpressions = 100000;

std::string Escaped(const QString& text) {
    std::string s;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            s.push_back(static_cast<char>(u));
        } else {
            char buffer[12];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
            s += buffer;
        }
    }
    return s;
}

TEST(Differential, sameTokensAndSameAnswerAsTheLiteralProcedure) {
    ExpressionGenerator generator(kSeed);
    StringCalc calc;
    int failures = 0;
    int errors = 0;
    int numbers = 0;
    int nonIntegers = 0;
    int regrouped = 0;
    int signs = 0;
    // The loop stops after 20 failures; the counters then cover only the expressions reached,
    // while the limits below stay fixed.
    for (int n = 0; n < kExpressions && failures < 20; ++n) {
        const QString written = generator.next();

        // Normalization is compared first, since both tokenizers must see the same text for their
        // tokens to be comparable.
        const QString expression = NormalizeExpression(written);
        const QString referenceExpression = Reference::NormalizeExpression(written);
        if (expression != referenceExpression) {
            ADD_FAILURE() << "normalized differently #" << n << " \"" << Escaped(written)
                          << "\": ours \"" << Escaped(expression) << "\", reference \""
                          << Escaped(referenceExpression) << "\"";
            ++failures;
            continue;
        }
        // Only comma removal shortens the text ("1,000" becomes "1000"); replacing × or ÷ keeps
        // the length.
        regrouped += expression.size() < written.size();
        signs += written.contains(QChar(0x00D7)) || written.contains(QChar(0x00F7));

        QStringList ours;
        calc.Resolve(expression, ours);
        QStringList reference;
        Reference::Resolve(expression, reference);
        if (ours != reference) {
            ADD_FAILURE() << "tokens differ for #" << n << " \"" << Escaped(expression) << "\"";
            ++failures;
            continue;
        }

        QString ourAnswer;
        const bool ourOk = calc.ExpAnswer(ours, ourAnswer);
        QString referenceAnswer;
        const bool referenceOk = Reference::ExpAnswer(reference, referenceAnswer);
        // The answer text and the success flag must both agree, so "Error" on one side against a
        // number on the other fails here.
        if (ourAnswer != referenceAnswer || ourOk != referenceOk) {
            ADD_FAILURE() << "#" << n << " \"" << Escaped(expression) << "\": ours "
                          << ourAnswer.toStdString() << ", reference "
                          << referenceAnswer.toStdString();
            ++failures;
            continue;
        }
        if (referenceOk) {
            ++numbers;
            // Any point or exponent marker counts as not whole, so a whole answer written as 1E+15
            // is counted too.
            if (referenceAnswer.contains(u'.') || referenceAnswer.contains(u'E'))
                ++nonIntegers;
        } else {
            ++errors;
        }
    }
    // The generator must keep reaching both outcomes, or the comparison proves little.
    RecordProperty("numbers", numbers);
    RecordProperty("errors", errors);
    std::printf("%d expressions: %d answered with a number (%d not whole), %d with Error; "
                "%d with grouped numbers, %d with multiplication or division signs\n",
                kExpressions, numbers, nonIntegers, errors, regrouped, signs);
    // With 100,000 expressions these require more than 33,333 numbers, 10,000 errors, 5,000
    // non-whole answers, 5,000 regrouped texts and 10,000 texts with × or ÷.
    EXPECT_GT(numbers, kExpressions / 3);
    EXPECT_GT(errors, kExpressions / 10);
    EXPECT_GT(nonIntegers, kExpressions / 20);
    EXPECT_GT(regrouped, kExpressions / 20);
    EXPECT_GT(signs, kExpressions / 10);
}

} // namespace
