#include "tools/RepeatedCharacters.h"
#include "tests/support/QStringPrinter.h"
#include "tools/FieldNumber.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RowsRow {
    const char* field;
    int rows;
    bool lineBreaks;
};

TEST(RepeatedCharacters, rowsReadTheLeadingNumberRoundedHalfToEven) {
    const RowsRow rows[] = {
        {"3", 3, true},    {"1", 1, false},  {"99", 99, true}, {"00", 0, false},   {"", 0, false},
        {"x3", 0, false},  {"3x", 3, true},  {" 2", 2, true},  {"\t7", 7, true},   {"+4", 4, true},
        {"-2", -2, false}, {"-", 0, false},  {".", 0, false},  {".5", 0, false},   {"1.", 1, false},
        {"1.5", 2, true},  {"2.5", 2, true}, {"3.5", 4, true}, {"1.2.3", 1, true}, {"2 3", 2, true},
        {"1e5", 1, false}, {"３", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        const QString field = QString::fromUtf8(row.field);
        EXPECT_EQ(RowCount(field), row.rows);
        EXPECT_EQ(RowsNeedLineBreaks(field), row.lineBreaks);
    }
}

struct ColumnsRow {
    const char* field;
    std::optional<int> columns;
};

TEST(RepeatedCharacters, columnsReadTheWholeFieldAndRefuseWhatIsNoCount) {
    const ColumnsRow rows[] = {
        {"5", 5},
        {"99", 99},
        {"00", 0},
        {"0", 0},
        {" 5 ", 5},
        {"+5", 5},
        {".5", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"1.", 1},
        {"-0", 0},
        {"-1", std::nullopt},
        {"-", std::nullopt},
        {"ab", std::nullopt},
        {"5x", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
        {"1e1", std::nullopt},
        {"99999999999", 2147483647},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(ColumnCount(QString::fromUtf8(row.field)), row.columns);
    }
}

TEST(RepeatedCharacters, rowsRepeatTheCharacterAndEndWithCrLfWhenAsked) {
    const QString square = QStringLiteral("■");
    EXPECT_EQ(RepeatedRows(square, 3, 5, true), QStringLiteral("■■■■■\r\n■■■■■\r\n■■■■■\r\n"));
    EXPECT_EQ(RepeatedRows(square, 3, 5, false), QString(15, QChar(u'■')));
    EXPECT_EQ(RepeatedRows(square, 3, 0, true), QStringLiteral("\r\n\r\n\r\n"));
    EXPECT_EQ(RepeatedRows(square, 3, 0, false), QString());
    EXPECT_EQ(RepeatedRows(square, 0, 5, true), QString());
    EXPECT_EQ(RepeatedRows(square, -1, 5, true), QString());
    EXPECT_EQ(RepeatedRows(square, 2, -1, true), QString());
    EXPECT_EQ(RepeatedRows(QStringLiteral("𠮷"), 2, 2, false), QStringLiteral("𠮷𠮷𠮷𠮷"));

    const QString block = RepeatedRows(QStringLiteral("0"), 99, 99, true);
    EXPECT_EQ(block.size(), 99 * 101);
    EXPECT_EQ(block.count(QStringLiteral("\r\n")), 99);
    EXPECT_EQ(block.left(101), QString(99, QChar(u'0')) + QStringLiteral("\r\n"));
}

TEST(FieldNumber, roundsHalvesToTheEvenNeighbour) {
    const std::pair<double, double> rows[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                              {-1.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}};
    for (const auto& [value, rounded] : rows) {
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
    }
}

} // namespace
