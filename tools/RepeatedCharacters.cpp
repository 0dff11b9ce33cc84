/*
 * Reads the rows and columns fields of the repeated-character block into counts and builds the
 * block's text from them.
 */
#include "tools/RepeatedCharacters.h"

#include "tools/FieldNumber.h"

#include <algorithm>
#include <limits>

namespace {

// Counts beyond the range of int are clamped to it; the fields hold two characters at most.
int toCount(double value) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Rounding comes before the clamp, and the clamp keeps the cast to int defined: 1e12 gives
    // INT_MAX.
    return int(std::clamp(RoundHalfEven(value), lowest, highest));
}

} // namespace

int RowCount(const QString& rowsField) {
    return toCount(LeadingNumber(rowsField));
}

bool RowsNeedLineBreaks(const QString& rowsField) {
    // The leading number is not rounded here: "1.4" gives RowCount 1 yet still asks for line
    // breaks.
    return LeadingNumber(rowsField) > 1;
}

std::optional<int> ColumnCount(const QString& columnsField) {
    const std::optional<double> number = WholeNumber(columnsField);
    if (!number) {
        return std::nullopt;
    }
    const int columns = toCount(*number);
    // "-0.4" rounds to 0 and is kept; "-1" gives no value.
    if (columns < 0) {
        return std::nullopt;
    }
    return columns;
}

QString RepeatedRows(const QString& character, int rows, int columns, bool lineBreaks) {
    if (rows <= 0 || columns < 0) {
        return QString();
    }
    QString row = character.repeated(columns);
    if (lineBreaks) {
        row += QStringLiteral("\r\n");
    }
    return row.repeated(rows);
}
