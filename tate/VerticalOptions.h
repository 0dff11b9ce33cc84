#pragma once

#include <QMarginsF>
#include <QSizeF>

// The two layouts: "本文" in the document's own fonts and sizes with columns as long as the page
// allows, and "原稿用紙", a grid of 20 by 20 cells with one character in each.
enum class VerticalStyle { Body, Manuscript };

struct VerticalOptions {
    VerticalStyle style = VerticalStyle::Body;
    // One or two digits, and !? or !!, upright side by side in one cell.
    bool combineDigits = true;
    // 、 and 。 hang below the last cell instead of pushing a character to the next column.
    bool hangPunctuation = true;
};

// A sheet of paper and the margins around what is printed on it, in points (1/72 inch).
struct VerticalPageSetup {
    QSizeF paper;
    QMarginsF margins;
};
