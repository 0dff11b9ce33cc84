// The tokenizer's and the evaluator's example tables and edge cases, the number
// text, the 32,767-character fault, the event pump and reentrancy.
#include "calc/StringCalc.h"
#include "calc/NumberText.h"

#include "ExpressionGenerator.h"
#include "ReferenceCalc.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Builds a fresh StringCalc for each call, so no pump or leftover state carries from one row to
// the next. It starts from an empty list because Resolve appends to what it is given.
QStringList Tokens(const QString& expression) {
    StringCalc calc;
    QStringList tokens;
    calc.Resolve(expression, tokens);
    return tokens;
}

// Tokenizes and evaluates on a fresh object and returns the answer text, "Error" included, so
// table rows can list failures as ordinary answers.
QString Answer(const QString& expression) {
    StringCalc calc;
    QStringList tokens;
    calc.Resolve(expression, tokens);
    QString answer;
    const bool ok = calc.ExpAnswer(tokens, answer);
    // The boolean result must agree with the text: false exactly when the answer is "Error". The
    // expression is printed to name the failing row.
    EXPECT_EQ(ok, answer != QLatin1String("Error")) << expression.toStdString();
    return answer;
}

// Writes each token in brackets, with tab, line feed and carriage return spelled as escapes so
// that blank and control tokens show in failure messages; for example {"1", "+2", "\t"} shows as
// "[1] [+2] [\t] ".
std::string Show(const QStringList& tokens) {
    std::string s;
    for (const QString& t : tokens) {
        QString shown = t;
        shown.replace(u'\t', QStringLiteral("\\t"));
        shown.replace(u'\n', QStringLiteral("\\n"));
        shown.replace(u'\r', QStringLiteral("\\r"));
        s += "[" + shown.toStdString() + "] ";
    }
    return s;
}

// --- Tokenizer
// ------------------------------------------------------------------------------------

struct TokenRow {
    // Becomes the gtest parameter name through RowName, so it must be unique within an
    // instantiation and hold only letters, digits and underscores.
    const char* name;
    QString expression;
    QStringList tokens;
};

class ResolveTable : public ::testing::TestWithParam<TokenRow> {};

// Each row is checked against both StringCalc and the literal transcription. A row that fails only
// one of them points to a disagreement between the two, not to a wrong row.
TEST_P(ResolveTable, cutsWhereTheKindOfCharacterChanges) {
    const TokenRow& row = GetParam();
    const QStringList tokens = Tokens(row.expression);
    EXPECT_EQ(tokens, row.tokens) << "got " << Show(tokens) << " want " << Show(row.tokens);
    // The literal transcription agrees.
    QStringList reference;
    // No emulate16BitLimits here, so the transcription tokenizes any length whole, as StringCalc
    // does.
    Reference::Resolve(row.expression, reference);
    EXPECT_EQ(reference, row.tokens) << "reference " << Show(reference);
}

std::string RowName(const ::testing::TestParamInfo<TokenRow>& info) {
    return info.param.name;
}

// A sign directly before a digit joins that number, so "5-3" gives "5" and "-3", and "12 +3" gives
// "12" and "+3". A sign followed by a blank, another sign or "(" stays alone, so "10 - 2" keeps
// "-" as its own token. Blanks between tokens are dropped.
INSTANTIATE_TEST_SUITE_P(
    Examples, ResolveTable,
    ::testing::Values(
        TokenRow{"5_minus_3_gives_5_and_signed_3", "5-3", {"5", "-3"}},
        TokenRow{"10_blank_minus_blank_2_keeps_the_operator_alone", "10 - 2", {"10", "-", "2"}},
        TokenRow{"group_times_3", "(1+2)*3", {"(", "1", "+2", ")", "*", "3"}},
        TokenRow{"leading_sign_stays_with_digits", "-5+3", {"-5", "+3"}},
        TokenRow{"2_minus_minus_3", "2--3", {"2", "-", "-3"}},
        TokenRow{"2_times_minus_3", "2*-3", {"2", "*", "-3"}},
        TokenRow{
            "plus_before_parenthesis_stands_alone", "1+(2*3)", {"1", "+", "(", "2", "*", "3", ")"}},
        TokenRow{"12_blank_plus3", "12 +3", {"12", "+3"}},
        TokenRow{"decimal_point_joins_digits", "1.5*2", {"1.5", "*", "2"}},
        TokenRow{"single_number", "7", {"7"}}),
    RowName);

// The empty expression gives one empty token, not an empty list. A run of blanks, or a trailing
// one, leaves a single " " token, while leading blanks and tabs are dropped. U+3000 is not treated
// as a blank but as an other character, cut from its neighbours.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ResolveTable,
    ::testing::Values(
        TokenRow{"empty_expression_gives_one_empty_token", "", {""}},
        TokenRow{"one_character_is_its_only_token", "*", {"*"}},
        TokenRow{"blanks_only_give_a_single_blank", "   ", {" "}},
        TokenRow{"one_blank", " ", {" "}}, TokenRow{"two_opening_parentheses", "((", {"(", "("}},
        TokenRow{"two_closing_parentheses", "))", {")", ")"}},
        TokenRow{"empty_pair", "()", {"(", ")"}}, TokenRow{"plus5_is_one_token", "+5", {"+5"}},
        TokenRow{"plus_blank_5_is_two", "+ 5", {"+", "5"}},
        TokenRow{"plus_plus5", "++5", {"+", "+5"}},
        TokenRow{"blanks_around_operator", "1 + 2", {"1", "+", "2"}},
        TokenRow{"blank_then_signed", "1 +2", {"1", "+2"}},
        TokenRow{"letters_of_both_cases_form_one_token", "aB", {"aB"}},
        TokenRow{"doubled_equals_is_one_token", "a==b", {"a", "==", "b"}},
        TokenRow{"trailing_tab_is_the_last_token", "1+2\t", {"1", "+2", "\t"}},
        TokenRow{"trailing_blanks_give_the_last_blank", "1  ", {"1", " "}},
        TokenRow{"leading_blanks_and_tabs_are_dropped", " \t 12", {"12"}},
        TokenRow{"points_join_digits_however_many", "1.2.3", {"1.2.3"}},
        TokenRow{"sign_before_point_stays_alone", "-.5", {"-", ".5"}},
        TokenRow{"blank_between_sign_and_digit", "- 5", {"-", "5"}},
        TokenRow{"letter_cuts_digits", "1e5", {"1", "e", "5"}},
        TokenRow{"same_operator_twice_is_cut", "**", {"*", "*"}},
        TokenRow{"different_other_characters_are_cut", "=%", {"=", "%"}},
        TokenRow{"line_break_is_its_own_kind", "1\r\n2", {"1", "\r", "\n", "2"}},
        TokenRow{"doubled_parentheses_stay_apart", "((1))", {"(", "(", "1", ")", ")"}},
        TokenRow{"sign_after_parenthesis_takes_the_digit", "(-3)", {"(", "-3", ")"}},
        TokenRow{"ideographic_space_is_an_other_character",
                 QStringLiteral("1\u30002"),
                 {"1", QStringLiteral("\u3000"), "2"}}),
    RowName);

// The destination is not cleared first, so a caller that wants only the new tokens must pass an
// empty list.
TEST(Resolve, appendsToTheSlotsAlreadyFilled) {
    StringCalc calc;
    QStringList tokens{"x"};
    calc.Resolve("1+2", tokens);
    EXPECT_EQ(tokens, (QStringList{"x", "1", "+2"}));
}

TEST(Resolve, controlCharactersWhoseCodesMatchAClassJoinThatClass) {
    // "its own character code": U+0001 has the code of the letters' class, U+0000 the digits'.
    EXPECT_EQ(Tokens(QString::fromUtf16(u"a\u0001b")),
              (QStringList{QString::fromUtf16(u"a\u0001b")}));
    // Built from single QChars because a C string literal would end at the NUL.
    const QString withNul = QString(QChar(u'5')) + QChar(u'\0') + QChar(u'3');
    EXPECT_EQ(Tokens(withNul), QStringList{withNul});
}

// 32,762 blanks plus "2*3+4" make exactly 32,767 characters. The leading blanks are dropped, so
// only the four tokens remain.
TEST(Resolve, expressionOfExactly32767CharactersIsTokenizedWhole) {
    const QString expression = QString(32767 - 5, u' ') + QStringLiteral("2*3+4");
    ASSERT_EQ(expression.size(), 32767);
    EXPECT_EQ(Tokens(expression), (QStringList{"2", "*", "3", "+4"}));
    // A 16-bit scan lost the last token there.
    QStringList cutShort;
    // With the 16-bit emulation the final "+4" is lost, leaving three tokens.
    Reference::Resolve(expression, cutShort, /*emulate16BitLimits=*/true);
    EXPECT_EQ(cutShort, (QStringList{"2", "*", "3"}));
}

// Past 32,767 characters the result is an empty list, unlike the empty expression, which gives one
// empty token. Both a digit run and an operator run are cut off this way.
TEST(Resolve, expressionLongerThan32767CharactersGivesNoToken) {
    EXPECT_TRUE(Tokens(QString(32768, u'1')).isEmpty());
    EXPECT_TRUE(Tokens(QString(100000, u'+')).isEmpty());
}

// --- Evaluator
// ------------------------------------------------------------------------------------

struct AnswerRow {
    const char* name;
    QString expression;
    QString answer;
};

class ExpAnswerTable : public ::testing::TestWithParam<AnswerRow> {};

// Both StringCalc and Reference::Evaluate must give the row's answer. On failure StringCalc's
// tokens are shown.
TEST_P(ExpAnswerTable, givesTheAnswerOfThePartsProcedure) {
    const AnswerRow& row = GetParam();
    EXPECT_EQ(Answer(row.expression), row.answer) << Show(Tokens(row.expression));
    EXPECT_EQ(Reference::Evaluate(row.expression), row.answer) << "reference";
}

std::string AnswerRowName(const ::testing::TestParamInfo<AnswerRow>& info) {
    return info.param.name;
}

// Tokens standing side by side add, so "12 +3" is the sum of "12" and "+3", and "1e5" is 1 + 0 + 5
// = 6 because the letter reads as 0. Each step's result is written with 15 significant digits and
// read back: in "1/3*3", 1/3 becomes 0.333333333333333, and times 3 gives 0.999999999999999. A sum
// reaching 1E+15 is written in exponent form.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExpAnswerTable,
    ::testing::Values(
        AnswerRow{"product_before_sum", "1+2*3", "7"},
        AnswerRow{"product_before_difference", "10-2*3", "4"},
        AnswerRow{"operator_standing_alone", "10 - 2", "8"},
        AnswerRow{"group_first", "(1+2)*3", "9"}, AnswerRow{"group_subtracted", "2-(1+1)", "0"},
        AnswerRow{"group_added", "1+(2*3)", "7"},
        AnswerRow{"group_between_products", "2*(3+4)*5", "70"},
        AnswerRow{"signed_number_after_blank", "12 +3", "15"},
        AnswerRow{"division_from_the_left", "8/2/2", "2"},
        AnswerRow{"subtraction_from_the_left", "8-2-2", "4"}, AnswerRow{"fraction", "10/4", "2.5"},
        AnswerRow{"fifteen_digits_between_steps", "1/3*3", "0.999999999999999"},
        AnswerRow{"minus_signed", "2--3", "5"}, AnswerRow{"times_signed", "2*-3", "-6"},
        AnswerRow{"numbers_side_by_side_add", "2 3", "5"},
        AnswerRow{"number_before_group_adds", "2(3)", "5"},
        AnswerRow{"letters_read_as_0", "1e5", "6"}, AnswerRow{"letters_only", "abc", "0"},
        AnswerRow{"empty_group", "()", "0"}, AnswerRow{"unclosed_group", "(1+2", "3"},
        AnswerRow{"operator_first_in_group_takes_0", "(*3)", "0"},
        AnswerRow{"minus_alone_in_group", "(- 5)", "-5"},
        AnswerRow{"closing_after_group_replaces_its_answer", "(1)+2)", "2"},
        AnswerRow{"exponent_form_from_1E15", "999999999999999+1", "1E+15"},
        AnswerRow{"exponent_form_product", "999999999999999*3", "3E+15"},
        AnswerRow{"nothing_right_of_times", "3*", "Error"},
        AnswerRow{"nothing_right_of_minus", "3-", "Error"},
        AnswerRow{"nothing_right_in_group", "(3*)", "Error"},
        AnswerRow{"nothing_left_at_top_level", "*3", "Error"},
        AnswerRow{"minus_alone_at_top_level", "- 5", "Error"},
        AnswerRow{"closing_without_opening", "1)", "Error"},
        AnswerRow{"division_by_zero", "1/0", "Error"}, AnswerRow{"zero_by_zero", "0/0", "Error"}),
    AnswerRowName);

// "2*+ 3" tokenizes as "2", "*", "+", "3". As the row name says, the times takes the "+" token as
// its right operand; that operand reads as 0, so only the 3 remains. "1+2 = 3" is 1 + 2 + 0 + 3 =
// 6, the "=" reading as 0. "-.5" fails because a lone minus at top level fails, while inside a
// group it takes 0 on its left, as "(- 5)" and "(-.5)" show.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ExpAnswerTable,
    ::testing::Values(
        AnswerRow{"single_number_is_rewritten_007", "007", "7"},
        AnswerRow{"single_number_is_rewritten_1_50", "1.50", "1.5"},
        AnswerRow{"empty_expression_gives_0", "", "0"},
        AnswerRow{"lone_operator_fails", "+", "Error"},
        AnswerRow{"times_takes_plus_token_as_operand", "2*+ 3", "3"},
        AnswerRow{"times_takes_unclosed_parenthesis_as_operand", "2*(3", "3"},
        AnswerRow{"empty_slots_are_stepped_over", "(1+2)*3", "9"},
        AnswerRow{"nested_groups", "((1+2)*(3+4))*2", "42"},
        AnswerRow{"sum_in_full_precision", "0.1 0.2", "0.3"},
        AnswerRow{"large_product_in_exponent_form", "123456789*123456789", "1.52415787501905E+16"},
        AnswerRow{"overflowing_token", QStringLiteral("1") + QString(400, u'0'), "Error"},
        AnswerRow{"overflowing_product",
                  QStringLiteral("1") + QString(200, u'0') + "*" + QStringLiteral("1") +
                      QString(200, u'0'),
                  "Error"},
        AnswerRow{"small_answer_in_exponent_form", "1/100000", "1E-05"},
        AnswerRow{"small_answer_plain", "1/10000", "0.0001"},
        AnswerRow{"negative_zero_is_0", "0*-1", "0"},
        AnswerRow{"closing_before_opening_fails", ")(", "Error"},
        AnswerRow{"later_closing_pairs_with_kept_position", "(2)(3)4)", "6"},
        AnswerRow{"sign_of_decimal_point_stands_alone", "-.5", "Error"},
        AnswerRow{"group_sign_of_point", "(-.5)", "-0.5"},
        AnswerRow{"line_breaks_read_as_0", "1\r\n2", "3"},
        AnswerRow{"equals_sign_reads_as_0", "1+2 = 3", "6"},
        AnswerRow{"tab_at_the_end", "1+2\t", "3"}),
    AnswerRowName);

// The answer is preset to "x" to show that a failure overwrites it with "Error". An empty array
// fails, unlike an array of one empty token in the next test.
TEST(ExpAnswer, emptyArrayFails) {
    StringCalc calc;
    QStringList tokens;
    QString answer = "x";
    EXPECT_FALSE(calc.ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, "Error");
}

TEST(ExpAnswer, arrayOfOneEmptyTokenGives0) {
    StringCalc calc;
    QStringList tokens{""};
    QString answer;
    EXPECT_TRUE(calc.ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, "0");
}

// Past 32,767 characters Resolve gives no tokens and the empty array fails. The second case has
// only four visible characters, but the blanks count toward the length.
TEST(ExpAnswer, expressionLongerThan32767CharactersIsAnError) {
    EXPECT_EQ(Answer(QString(32768, u'1')), "Error");
    EXPECT_EQ(Answer(QStringLiteral("1+") + QString(40000, u' ') + "2"), "Error");
}

TEST(ExpAnswer, expressionOfExactly32767CharactersIsEvaluatedWhole) {
    const QString expression = QString(32767 - 5, u' ') + QStringLiteral("2*3+4");
    EXPECT_EQ(Answer(expression), "10");
    // What a 16-bit scan gave: the last token lost, 2*3 = 6 instead of 10.
    QStringList cutShort;
    // Tokenize with the 16-bit emulation, then evaluate the shortened array with the
    // transcription.
    Reference::Resolve(expression, cutShort, /*emulate16BitLimits=*/true);
    QString cutShortAnswer;
    Reference::ExpAnswer(cutShort, cutShortAnswer);
    EXPECT_EQ(cutShortAnswer, "6");
}

// The generated expression must be exactly 32,767 characters long and must evaluate without error
// to the same text the transcription gives.
TEST(ExpAnswer, longGeneratedExpressionAgreesWithTheReference) {
    const QString expression = LongExpression(32767);
    ASSERT_EQ(expression.size(), 32767);
    const QString answer = Answer(expression);
    EXPECT_NE(answer, "Error");
    EXPECT_EQ(answer, Reference::Evaluate(expression));
}

// The tokens are not Resolve's output. " 1E3" is read past its leading blank and through its
// exponent as 1000, and "2.5e-1" as 0.25, so the product is 250. The empty slots are stepped over,
// and "+" followed by "x" adds 0.
TEST(ExpAnswer, readsAnyTextArrayNotOnlyResolvesOutput) {
    StringCalc calc;
    QStringList tokens{" 1E3", "*", "2.5e-1", "", "", "+", "x"};
    QString answer;
    EXPECT_TRUE(calc.ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, "250");
}

// --- numbers as text -----------------------------------------------------------------------------

TEST(NumberText, readsTheNumericPrefix) {
    // Reads the longest numeric prefix, skipping leading blanks and tabs. "1.2.3" stops at the
    // second point, "3E" and "3E+" stop before the incomplete exponent, and "--5" is 0.
    // Out-of-range values do not fail: 1e-400 becomes 0, and 1e400 becomes infinity.
    // "-1.79769313486232E+308" exceeds the largest double's magnitude and reads as minus infinity.
    EXPECT_EQ(NumericPrefixValue(u""), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"("), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"-"), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"."), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"abc"), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"1.2.3"), 1.2);
    EXPECT_EQ(NumericPrefixValue(u" \t-12.5x"), -12.5);
    EXPECT_EQ(NumericPrefixValue(u"+7"), 7.0);
    EXPECT_EQ(NumericPrefixValue(u".5"), 0.5);
    EXPECT_EQ(NumericPrefixValue(u"5."), 5.0);
    EXPECT_EQ(NumericPrefixValue(u"1E+15"), 1e15);
    EXPECT_EQ(NumericPrefixValue(u"1.52415787501905E+16"), 1.52415787501905e16);
    EXPECT_EQ(NumericPrefixValue(u"1e-5"), 1e-5);
    EXPECT_EQ(NumericPrefixValue(u"3E"), 3.0);
    EXPECT_EQ(NumericPrefixValue(u"3E+"), 3.0);
    EXPECT_EQ(NumericPrefixValue(u"--5"), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"0.000000000000000000000000001"), 1e-27);
    EXPECT_EQ(NumericPrefixValue(u"4.94065645841247E-324"),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(NumericPrefixValue(u"1e-400"), 0.0);
    EXPECT_EQ(NumericPrefixValue(u"1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericPrefixValue(u"-1.79769313486232E+308"),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericPrefixValue(QString(400, u'9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericPrefixValue(QStringLiteral("0.") + QString(400, u'0') + "1"), 0.0);
}

TEST(NumberText, fastReadingAgreesWithStrtod) {
    // The fixed seed makes every run draw the same 20,000 strings of 1 to 18 digits. A point may
    // go anywhere, first or last included. The comparison is exact, bit for bit, against strtod.
    // toLatin1 loses nothing, since only digits and points are drawn.
    ExpressionGenerator g(7);
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int digits = 1 + g.below(18);
        for (int i = 0; i < digits; ++i)
            text += QChar(u'0' + g.below(10));
        if (g.below(2))
            text.insert(g.below(digits + 1), u'.');
        const QByteArray bytes = text.toLatin1();
        EXPECT_EQ(NumericPrefixValue(text), std::strtod(bytes.constData(), nullptr))
            << bytes.data();
    }
}

TEST(NumberText, writesFifteenSignificantDigits) {
    // 15 significant digits, with minus zero written as "0". 999999999999999.5 rounds to 16 digits
    // and so turns to exponent form. At the small end, 0.0001 stays plain while 0.00001 becomes
    // "1E-05", with its exponent written in at least two digits.
    EXPECT_EQ(NumberToText(0.0), "0");
    EXPECT_EQ(NumberToText(-0.0), "0");
    EXPECT_EQ(NumberToText(2.5), "2.5");
    EXPECT_EQ(NumberToText(-6), "-6");
    EXPECT_EQ(NumberToText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(NumberToText(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumberToText(999999999999999.5), "1E+15");
    EXPECT_EQ(NumberToText(1e15), "1E+15");
    EXPECT_EQ(NumberToText(15241578750190521.0), "1.52415787501905E+16");
    EXPECT_EQ(NumberToText(1e100), "1E+100");
    EXPECT_EQ(NumberToText(0.0001), "0.0001");
    EXPECT_EQ(NumberToText(0.00001), "1E-05");
}

TEST(NumberText, roundingTo15DigitsIsWhatTheTextReadsBackAs) {
    // Random 64-bit patterns read as doubles cover the whole range, subnormals included; NaN and
    // infinity are skipped. Rounding directly must equal writing the text and reading it back,
    // infinity matching infinity at the top of the range. Rounding a second time must change
    // nothing.
    ExpressionGenerator g(11);
    for (int n = 0; n < 50000; ++n) {
        double x;
        const std::uint64_t bits = g.random();
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x))
            continue;
        const double r = RoundTo15Digits(x);
        const double viaText = NumericPrefixValue(NumberToText(x));
        EXPECT_TRUE(r == viaText || (std::isinf(r) && std::isinf(viaText))) << x;
        if (std::isfinite(r)) {
            EXPECT_EQ(RoundTo15Digits(r), r) << x; // idempotent
        }
    }
    // The largest double rounds up past itself to 1.79769313486232E+308, which is out of range.
    // denorm_min's text, 4.94065645841247E-324, reads back as denorm_min itself.
    EXPECT_TRUE(std::isinf(RoundTo15Digits(std::numeric_limits<double>::max())));
    EXPECT_EQ(RoundTo15Digits(std::numeric_limits<double>::denorm_min()),
              std::numeric_limits<double>::denorm_min());
}

TEST(ExpAnswer, resultWhoseTextOverflowsFailsWhenRead) {
    // 1.7976931348623157E+308 is a double, but its 15-digit text 1.79769313486232E+308 is not.
    const QString nearMax = QStringLiteral("17976931348623157") + QString(292, u'0');
    EXPECT_EQ(Answer(nearMax), "1.79769313486232E+308"); // read as a token: in range
    EXPECT_EQ(Answer(nearMax + "*1"), "Error");          // operand text overflows
    EXPECT_EQ(Answer("(" + nearMax + ")+1"), "Error");   // the group's answer is read
    EXPECT_EQ(Reference::Evaluate(nearMax), "1.79769313486232E+308");
}

TEST(ExpAnswer, answerLostByTheKeptPositionIsNeverRead) {
    // The group's answer 1.79769313486232E+308 would overflow when read, but the unmatched ")"
    // empties it unread.
    const QString nearMax = QStringLiteral("17976931348623157") + QString(292, u'0');
    // The trailing ")" has no opening of its own, the same case as the "(1)+2)" row, which gives
    // 2.
    const QString expression = "(" + nearMax + ")+2)";
    EXPECT_EQ(Answer(expression), "2");
    EXPECT_EQ(Reference::Evaluate(expression), "2");
}

// --- the event pump and reentrancy ---------------------------------------------------------------

TEST(EventPump, isCalledRegularlyButRarelyOnTheLongestExpression) {
    const QString expression = LongExpression(32767);
    StringCalc calc;
    int calls = 0;
    // Set before Resolve and ExpAnswer. The lambda only counts its calls.
    calc.setEventPump([&calls] { ++calls; });
    QStringList tokens;
    calc.Resolve(expression, tokens);
    QString answer;
    ASSERT_TRUE(calc.ExpAnswer(tokens, answer));
    // At least once per PumpInterval slots looked at, and never more: the slots are looked at a
    // few times each (phase 1, two passes, the sum).
    EXPECT_GE(calls, static_cast<int>(tokens.size()) / StringCalc::PumpInterval);
    EXPECT_LE(calls, 5 * static_cast<int>(tokens.size()) / StringCalc::PumpInterval + 1);
}

TEST(EventPump, secondEvaluationFromInsideThePumpDoesNoHarm) {
    // The expected answer comes from a separate object with no pump. The pump evaluates a short
    // expression on the same object three times while the long one is running, then only counts.
    // The running evaluation must still produce the expected answer, and more than three calls
    // prove the outer evaluation kept calling the pump afterwards.
    const QString expression = LongExpression(32767, 3);
    const QString expected = Answer(expression);
    StringCalc calc;
    int nested = 0;
    calc.setEventPump([&] {
        ++nested;
        if (nested > 3)
            return;
        QStringList inner;
        calc.Resolve("2*(3+4)*5", inner);
        QString innerAnswer;
        EXPECT_TRUE(calc.ExpAnswer(inner, innerAnswer));
        EXPECT_EQ(innerAnswer, "70");
    });
    QStringList tokens;
    calc.Resolve(expression, tokens);
    QString answer;
    EXPECT_TRUE(calc.ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, expected);
    EXPECT_GT(nested, 3);
}

TEST(EventPump, pumpMayReplaceItselfOrClearTheTokenArray) {
    // tokens is declared before the pump and captured by reference, so the first pump call empties
    // the very array being evaluated and installs a second pump. A first-pump count of one shows
    // the replacement takes effect within the running evaluation.
    const QString expression = LongExpression(32767, 4);
    const QString expected = Answer(expression);
    StringCalc calc;
    QStringList tokens;
    int firstCalls = 0;
    int secondCalls = 0;
    calc.setEventPump([&] {
        ++firstCalls;
        tokens.clear(); // the caller's array is not read after the first call of the pump
        calc.setEventPump([&] { ++secondCalls; });
    });
    calc.Resolve(expression, tokens);
    QString answer;
    EXPECT_TRUE(calc.ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(firstCalls, 1); // the running evaluation calls the object's pump of the moment
    EXPECT_GT(secondCalls, 0);
}

TEST(EventPump, objectDestroyedFromInsideThePumpDoesNotDisturbTheEvaluation) {
    // calc is set to null inside the pump, so the pointer is saved in running first to make the
    // call.
    const QString expression = LongExpression(32767, 5);
    const QString expected = Answer(expression);
    auto* calc = new StringCalc;
    int calls = 0;
    calc->setEventPump([&] {
        ++calls;
        delete calc; // as when the window that owns the object closes during the evaluation
        calc = nullptr;
    });
    QStringList tokens;
    calc->Resolve(expression, tokens);
    QString answer;
    StringCalc* running = calc;
    EXPECT_TRUE(running->ExpAnswer(tokens, answer));
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(calls, 1); // no pump is called for an object that is gone
    EXPECT_EQ(calc, nullptr);
}

TEST(EventPump, copyHasItsOwnPump) {
    // second is copied from first, pump included, and then given its own. The tokens are copied
    // before the first evaluation because ExpAnswer takes the array by non-const reference, which
    // gives both evaluations the same input. Equal counts show the number of pump calls depends
    // only on that input.
    StringCalc first;
    int firstCalls = 0;
    first.setEventPump([&firstCalls] { ++firstCalls; });
    StringCalc second(first);
    int secondCalls = 0;
    second.setEventPump([&secondCalls] { ++secondCalls; });
    QStringList tokens;
    first.Resolve(LongExpression(32767), tokens);
    QStringList copy = tokens;
    QString answer;
    first.ExpAnswer(tokens, answer);
    EXPECT_GT(firstCalls, 0);
    EXPECT_EQ(secondCalls, 0);
    second.ExpAnswer(copy, answer);
    EXPECT_EQ(secondCalls, firstCalls);
}

TEST(EventPump, shortExpressionsDoNotCallIt) {
    // With a five-character expression the pump is not called at all.
    StringCalc calc;
    int calls = 0;
    calc.setEventPump([&calls] { ++calls; });
    QStringList tokens;
    calc.Resolve("1+2*3", tokens);
    QString answer;
    calc.ExpAnswer(tokens, answer);
    EXPECT_EQ(calls, 0);
}

} // namespace
