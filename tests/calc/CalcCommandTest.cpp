// The calculation command without its window: the text that replaces the selection, and the "#,##0"
// format.
#include "calc/CalcCommand.h"
#include "calc/StringCalc.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// One table row: a test name, the selected text, and the text expected to replace it.
struct CommandRow {
    const char* name;
    QString selection;
    QString replacement;
};

class CalculationTextTable : public ::testing::TestWithParam<CommandRow> {};

// Each row uses a new calculator. Where commas do not group digits, the expected answers are the
// sum of the parts: "1,,500,000" gives 1 + 500 + 000 = 501, and "0.5,123*2" gives 0.5 + 246 =
// 246.5, rounded to 247.
TEST_P(CalculationTextTable, replacesTheSelectionWithExpressionEqualsAnswer) {
    StringCalc calc;
    EXPECT_EQ(CalculationText(calc, GetParam().selection), GetParam().replacement);
}

// The row name becomes the test name, so it must be a valid test name: letters, digits and
// underscores only.
std::string CommandRowName(const ::testing::TestParamInfo<CommandRow>& info) {
    return info.param.name;
}

// Answers are rounded to a whole number: 10/4 = 2.5 becomes 3, and 5-7.5 = -2.5 becomes -3.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalculationTextTable,
    ::testing::Values(CommandRow{"precedence", "1+2*3", "1+2*3 = 7"},
                      CommandRow{"group", "(1+2)*3", "(1+2)*3 = 9"},
                      CommandRow{"thousands_separator", "1200*3", "1200*3 = 3,600"},
                      CommandRow{"half_rounds_up", "10/4", "10/4 = 3"},
                      CommandRow{"negative_half_rounds_away_from_zero", "5-7.5", "5-7.5 = -3"},
                      CommandRow{"nearly_one_rounds_to_one", "1/3*3", "1/3*3 = 1"},
                      CommandRow{"large_answer_in_full", "999999999999999+1",
                                 "999999999999999+1 = 1,000,000,000,000,000"},
                      CommandRow{"error_kept", "3*", "3* = Error"},
                      CommandRow{"division_by_zero", "1/0", "1/0 = Error"},
                      CommandRow{"full_width_narrowed", QStringLiteral("１＋２"), "1+2 = 3"}),
    CommandRowName);

// A previous answer in the selection reads as a number too: "1+2 = 3" evaluates to 3 + 3 = 6.
// Katakana reads as 0, so "ア＋１" gives 1.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CalculationTextTable,
    ::testing::Values(CommandRow{"blanks_only_give_equals_0", "   ", " = 0"},
                      CommandRow{"blanks_around_are_dropped", "  1+2  ", "1+2 = 3"},
                      CommandRow{"tab_at_the_end_stays", "1+2\t", "1+2\t = 3"},
                      CommandRow{"tab_at_the_start_stays", "\t1+2", "\t1+2 = 3"},
                      CommandRow{"line_breaks_stay_and_read_as_0", "1\r\n2", "1\r\n2 = 3"},
                      CommandRow{"negative_answer_with_separator", "1-5000", "1-5000 = -4,999"},
                      CommandRow{"katakana_comes_back_half_width", QStringLiteral("ア＋１"),
                                 QStringLiteral("ｱ+1 = 1")},
                      CommandRow{"voiced_katakana_comes_back_as_two_units", QStringLiteral("ガ１"),
                                 QStringLiteral("ｶﾞ1 = 1")},
                      CommandRow{"ideographic_spaces_at_the_ends_are_trimmed",
                                 QStringLiteral("\u3000 １＋２ \u3000"), "1+2 = 3"},
                      CommandRow{"ideographic_space_inside_becomes_a_blank",
                                 QStringLiteral("１\u3000２"), "1 2 = 3"},
                      CommandRow{"own_output_adds_the_old_answer", "1+2 = 3", "1+2 = 3 = 6"},
                      CommandRow{"full_width_parentheses_and_operators",
                                 QStringLiteral("（１２００＋３４）×２"),
                                 QStringLiteral("(1200+34)×2 = 2,468")},
                      CommandRow{"negative_rounding_to_zero_has_no_minus", "0-0.4", "0-0.4 = 0"}),
    CommandRowName);

// The signs and the digit grouping people write: the evaluation reads × ÷ as * / and 1,000 as 1000,
// the written expression keeps them. A numeral that is not exactly grouped by three reads as
// before.
INSTANTIATE_TEST_SUITE_P(
    WrittenNotation, CalculationTextTable,
    ::testing::Values(
        CommandRow{"fullwidth_3_times_4_is_12", QStringLiteral("３×４"),
                   QStringLiteral("3×4 = 12")},
        CommandRow{"10_divided_by_2_is_5", QStringLiteral("10÷2"), QStringLiteral("10÷2 = 5")},
        CommandRow{"7_divided_by_0_is_an_error", QStringLiteral("7÷0"),
                   QStringLiteral("7÷0 = Error")},
        CommandRow{"signs_keep_their_precedence", QStringLiteral("1+2×3÷4"),
                   QStringLiteral("1+2×3÷4 = 3")},
        CommandRow{"doubled_sign_reads_like_doubled_star", QStringLiteral("3××4"),
                   QStringLiteral("3××4 = 4")},
        CommandRow{"1_000_plus_2_000_is_3_000", "1,000+2,000", "1,000+2,000 = 3,000"},
        CommandRow{"fullwidth_1_000_times_2", QStringLiteral("１，０００×２"),
                   QStringLiteral("1,000×2 = 2,000")},
        CommandRow{"12_345_678_minus_1", "12,345,678-1", "12,345,678-1 = 12,345,677"},
        CommandRow{"negative_grouped_number", QStringLiteral("-1,500÷3"),
                   QStringLiteral("-1,500÷3 = -500")},
        CommandRow{"grouped_numbers_in_a_group", QStringLiteral("（１，０００－２５０）×２"),
                   QStringLiteral("(1,000-250)×2 = 1,500")},
        CommandRow{"fraction_after_the_groups", "1,000.25*4", "1,000.25*4 = 4,001"},
        CommandRow{"point_after_the_groups", "1,000.*2", "1,000.*2 = 2,000"},
        CommandRow{"comma_after_a_number_is_not_part_of_it", "1,000+2,000,",
                   "1,000+2,000, = 3,000"},
        CommandRow{"1_2_stays_two_numbers", "1,2", "1,2 = 3"},
        CommandRow{"1_2_times_3_stays_two_numbers", "1,2*3", "1,2*3 = 7"},
        CommandRow{"1_0000_is_not_grouped", "1,0000+1", "1,0000+1 = 2"},
        CommandRow{"1000_000_is_not_grouped", "1000,000+1", "1000,000+1 = 1,001"},
        CommandRow{"1_000_00_is_not_grouped", "1,000,00+1", "1,000,00+1 = 2"},
        CommandRow{"doubled_comma_is_not_grouped", "1,,500,000", "1,,500,000 = 501"},
        CommandRow{"groups_after_the_point_are_not_grouped", "0.5,123*2", "0.5,123*2 = 247"},
        CommandRow{"comma_group_after_the_fraction_is_not_grouped", "1,000.5,000",
                   "1,000.5,000 = 2"}),
    CommandRowName);

// An empty selection returns a null string, not an empty one, to mean that nothing is to be
// written.
TEST(CalculationText, emptySelectionGivesNothingToWrite) {
    StringCalc calc;
    EXPECT_TRUE(CalculationText(calc, QString()).isNull());
    EXPECT_TRUE(CalculationText(calc, QStringLiteral("")).isNull());
}

TEST(CalculationText, expressionLongerThan32767CharactersIsAnError) {
    StringCalc calc;
    // 32768 characters is one more than the limit, so the whole selection is kept and followed by
    // Error.
    const QString selection = QString(32768, u'1');
    EXPECT_EQ(CalculationText(calc, selection), selection + " = Error");
}

TEST(CalculationText, lengthLimitCountsTheCommasOfGroupedNumbers) {
    StringCalc calc;
    // Each "1,000+" is 6 characters: 5462 × 6 + 1 = 32,773, which is over the limit; the commas
    // count toward it.
    const QString selection = QStringLiteral("1,000+").repeated(5462) + "1"; // 32,773 characters
    ASSERT_GT(selection.size(), StringCalc::MaxExpressionLength);
    EXPECT_EQ(CalculationText(calc, selection), selection + " = Error");
    // 5461 × 6 + 1 = 32,767, exactly the limit, and the answer is 5461 × 1000 + 1 = 5,461,001.
    const QString withinTheLimit = QStringLiteral("1,000+").repeated(5461) + "1"; // 32,767
    ASSERT_EQ(withinTheLimit.size(), StringCalc::MaxExpressionLength);
    EXPECT_EQ(CalculationText(calc, withinTheLimit), withinTheLimit + " = 5,461,001");
}

TEST(CalculationText, expressionOfExactly32767CharactersIsEvaluatedWhole) {
    StringCalc calc;
    // 3 characters, then 32,762 tabs, then 2 more give exactly 32,767; the tabs inside are blanks,
    // so 2*3+4 = 10.
    const QString selection = QStringLiteral("2*3") + QString(32767 - 5, u'\t') + "+4";
    ASSERT_EQ(selection.size(), 32767);
    EXPECT_EQ(CalculationText(calc, selection), selection + " = 10");
}

TEST(CalculationText, trimmingHappensBeforeTheLengthLimit) {
    StringCalc calc;
    const QString expression = QStringLiteral("2*3") + QString(32767 - 5, u'\t') + "+4";
    // The ten spaces at the start and the ideographic space and space at the end are trimmed
    // first; what remains is exactly 32,767 characters and is evaluated, not rejected.
    const QString selection = QString(10, u' ') + expression + QStringLiteral("\u3000 ");
    EXPECT_EQ(CalculationText(calc, selection), expression + " = 10");
}

TEST(CalculationText, usesTheWindowsOneObjectAndItsPump) {
    StringCalc calc;
    int calls = 0;
    calc.setEventPump([&calls] { ++calls; });
    // 4000 repeats of "1 + 2 * " then "1" give 32,001 characters, and the value 1 + 4000 × 2 =
    // 8,001.
    QString selection;
    for (int i = 0; i < 4000; ++i)
        selection += QStringLiteral("1 + 2 * ");
    selection += "1";
    EXPECT_EQ(CalculationText(calc, selection), selection + " = 8,001");
    // The pump is called at least once during such a long evaluation.
    EXPECT_GT(calls, 0);
}

// One row: the evaluator's answer text and its formatted form.
struct FormatRow {
    const char* name;
    QString answer;
    QString formatted;
};

class FormatWholeNumberTable : public ::testing::TestWithParam<FormatRow> {};

// Rows the formatter does not read as a number, such as Error, other text or the empty string,
// come back unchanged.
TEST_P(FormatWholeNumberTable, roundsHalvesAwayFromZeroAndGroupsByThree) {
    EXPECT_EQ(FormatWholeNumber(GetParam().answer), GetParam().formatted);
}

std::string FormatRowName(const ::testing::TestParamInfo<FormatRow>& info) {
    return info.param.name;
}

// Exponent forms are written out in full: 1.7976931348623E+308 gives 15 significant digits
// followed by 98 groups of ",000", 309 digits in all. 1E+400 overflows and comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatWholeNumberTable,
    ::testing::Values(FormatRow{"zero", "0", "0"}, FormatRow{"below_a_thousand", "999", "999"},
                      FormatRow{"a_thousand", "1000", "1,000"}, FormatRow{"half_up", "2.5", "3"},
                      FormatRow{"negative_half_away", "-2.5", "-3"},
                      FormatRow{"just_below_half", "2.49999999999999", "2"},
                      FormatRow{"point_five", "0.5", "1"},
                      FormatRow{"minus_point_five", "-0.5", "-1"},
                      FormatRow{"nearly_one", "0.999999999999999", "1"},
                      FormatRow{"carry_through_nines", "999999.5", "1,000,000"},
                      FormatRow{"negative_with_groups", "-1234567.5", "-1,234,568"},
                      FormatRow{"negative_small_is_zero", "-0.4", "0"},
                      FormatRow{"small_exponent_form", "1E-05", "0"},
                      FormatRow{"exponent_form_in_full", "1E+15", "1,000,000,000,000,000"},
                      FormatRow{"exponent_mantissa_in_full", "1.52415787501905E+16",
                                "15,241,578,750,190,500"},
                      FormatRow{"negative_exponent_form", "-3E+15", "-3,000,000,000,000,000"},
                      FormatRow{"largest_double", "1.7976931348623E+308",
                                "179,769,313,486,230" + QString(",000").repeated(98)},
                      FormatRow{"error_unchanged", "Error", "Error"},
                      FormatRow{"other_text_unchanged", "abc", "abc"},
                      FormatRow{"number_with_junk_unchanged", "12abc", "12abc"},
                      FormatRow{"empty_unchanged", "", ""},
                      FormatRow{"overflowing_unchanged", "1E+400", "1E+400"}),
    FormatRowName);

} // namespace
