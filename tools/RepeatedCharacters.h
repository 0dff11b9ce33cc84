#pragma once

#include <QString>
#include <optional>

// The repeated-character block: how its rows and columns fields read, and the text it makes.

// The number of rows: the leading number of the rows field, rounded half to even. 0 or less means
// no rows at all.
int RowCount(const QString& rowsField);

// Whether the rows field asks for more than one row, by its leading number before rounding; such
// a block ends its rows with line breaks unless the user says otherwise.
bool RowsNeedLineBreaks(const QString& rowsField);

// The number of columns: the whole columns field as a number, rounded half to even. No value for
// a field that is not a number or holds a negative one: such a count makes no row.
std::optional<int> ColumnCount(const QString& columnsField);

// `rows` rows of `character` repeated `columns` times, each followed by CR LF when `lineBreaks`.
// Empty for no rows (rows or columns below 0).
QString RepeatedRows(const QString& character, int rows, int columns, bool lineBreaks);
