#pragma once

#include <QStringView>

// The pieces a column is built of. Upright: one character in its cell, in its vertical form.
// Sideways: a word of Latin letters, digits and signs (or a space), turned 90 degrees clockwise.
// Combined: one or two digits, or !? and its kin, upright side by side in one cell. Tab: an empty
// cell.
enum class UnitKind { Upright, Sideways, Combined, Tab };

struct VerticalUnit {
    int start;
    int length;
    UnitKind kind;
};

// The unit that begins at start, never reaching past end (the end of the run of one style).
VerticalUnit NextUnit(QStringView text, int start, int end, bool combineDigits);
