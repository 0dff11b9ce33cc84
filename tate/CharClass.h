#pragma once

#include <QChar>

// What vertical typesetting needs to know of a character: where a column may not begin or end,
// what hangs below the foot, what sits small in the upper right, and what lies on its side.
namespace CharClass {

// Closing brackets, 、。 and the like, small kana, ー, 々 and the marks that must follow a
// character: never the first character of a column.
bool NoColumnStart(char32_t c);
// Opening brackets: never the last character of a column.
bool NoColumnEnd(char32_t c);
// The commas and full stops that may hang below the last cell.
bool Hangs(char32_t c);
// Small kana, set in the upper right of their cell.
bool SmallKana(char32_t c);
// Marks whose horizontal form lies along the line and turns with it where the font has no
// vertical form: brackets, long vowel mark, dashes, waves, ellipses.
bool TurnsWithoutVerticalForm(char32_t c);
// Latin letters, ASCII digits and signs, set on their side (turned 90 degrees clockwise).
bool Sideways(char32_t c);
bool AsciiDigit(char32_t c);

} // namespace CharClass
