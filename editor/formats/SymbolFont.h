#pragma once
// Fonts whose bytes are pictures rather than letters (Symbol, Wingdings, Webdings): files give
// their characters as bytes or as the private-use twins U+F020-U+F0FF, which show as boxes in
// any other font. The reader turns them into the Unicode characters they draw.
#include <QString>

enum class SymbolFont : unsigned char {
    None,       // an ordinary font
    Symbol,     // Adobe Symbol: Greek, mathematics, the bullet at 0xB7
    Wingdings,  // Wingdings: the bullets, check marks and arrows of lists
    Wingdings2, // Wingdings 2: pens, hands, ballot boxes, stars
    Wingdings3, // Wingdings 3: arrows and arrowheads
    Webdings,
    Other, // another symbol font (\fcharset2): only its 0xB7 bullet is known
};

// Which symbol font a font table entry is: by its name, else by its \fcharset (2: symbol).
SymbolFont SymbolFontOf(const QString& name, int charset);

// The character that `character` draws in the font: for a byte 0x20-0xFF, or its private-use
// twin U+F020-U+F0FF; 0 when the font's mapping gives none (the character then stays as it is).
char32_t SymbolFontCharacter(SymbolFont font, char32_t character);
