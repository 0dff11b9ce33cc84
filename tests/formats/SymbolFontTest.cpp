// Rows of the published mappings of the symbol fonts to Unicode, written down from the mapping
// files themselves: the list bullets word processors write, rows easily swapped or mistaken for
// their neighbours, each font's last byte and the bytes past it.
#include "editor/formats/SymbolFont.h"

#include <gtest/gtest.h>

namespace {

struct CharacterRow {
    const char* name;
    SymbolFont font;
    char32_t byte;
    char32_t drawn; // 0: the mapping gives none
};

} // namespace

TEST(SymbolFont, bytesAndTheirPrivateUseTwinsDrawThePublishedCharacters) {
    const CharacterRow rows[] = {
        {"Symbol bullet", SymbolFont::Symbol, 0xB7, U'\u2022'},
        {"Symbol alpha", SymbolFont::Symbol, 0x61, U'\u03B1'},
        {"Symbol mu is the Greek letter", SymbolFont::Symbol, 0x6D, U'\u03BC'},
        {"Symbol such-that", SymbolFont::Symbol, 0x27, U'\u220B'},
        {"Symbol lozenge", SymbolFont::Symbol, 0xE0, U'\u25CA'},
        {"Symbol euro", SymbolFont::Symbol, 0xA0, U'\u20AC'},
        {"Symbol serif registered", SymbolFont::Symbol, 0xD2, U'\u00AE'},
        {"Symbol sans-serif registered", SymbolFont::Symbol, 0xE2, U'\u00AE'},
        {"Symbol parenthesis upper hook", SymbolFont::Symbol, 0xE6, U'\u239B'},
        {"Symbol radical extender", SymbolFont::Symbol, 0x60, 0},
        {"Wingdings bullet", SymbolFont::Wingdings, 0x9F, U'\u2022'},
        {"Wingdings small square", SymbolFont::Wingdings, 0xA7, U'\u25AA'},
        {"Wingdings arrowhead", SymbolFont::Wingdings, 0xD8, U'\u2B9A'},
        {"Wingdings check mark", SymbolFont::Wingdings, 0xFC, U'\u2713'},
        {"Wingdings diamond minus white X", SymbolFont::Wingdings, 0x76, U'\u2756'},
        {"Wingdings shadowed square", SymbolFont::Wingdings, 0x71, U'\u2751'},
        {"Wingdings medium square", SymbolFont::Wingdings, 0x6E, U'\u25FC'},
        {"Wingdings medium circle", SymbolFont::Wingdings, 0x6C, U'\u26AB'},
        {"Wingdings circled one", SymbolFont::Wingdings, 0x81, U'\u2780'},
        {"Wingdings north-west arrow", SymbolFont::Wingdings, 0xF5, U'\u2B01'},
        {"Wingdings north-east arrow", SymbolFont::Wingdings, 0xF6, U'\u2B00'},
        {"Wingdings ballot X", SymbolFont::Wingdings, 0xFB, U'\u2717'},
        {"Wingdings ballot box with check", SymbolFont::Wingdings, 0xFE, U'\u2611'},
        {"Wingdings space", SymbolFont::Wingdings, 0x20, U' '},
        {"Wingdings 0xFF", SymbolFont::Wingdings, 0xFF, 0},
        {"Wingdings 2 pen", SymbolFont::Wingdings2, 0x21, U'\U0001F58A'},
        {"Wingdings 2 ballot box with check", SymbolFont::Wingdings2, 0x52, U'\u2611'},
        {"Wingdings 2 lozenge", SymbolFont::Wingdings2, 0xB7, U'\u2B27'},
        {"Wingdings 2 last byte", SymbolFont::Wingdings2, 0xF9, U'\u2042'},
        {"Wingdings 2 past its last byte", SymbolFont::Wingdings2, 0xFA, 0},
        {"Wingdings 3 leftwards arrow", SymbolFont::Wingdings3, 0x21, U'\u2B60'},
        {"Wingdings 3 triangle", SymbolFont::Wingdings3, 0x70, U'\u25B2'},
        {"Wingdings 3 last byte", SymbolFont::Wingdings3, 0xF0, U'\U0001F897'},
        {"Wingdings 3 past its last byte", SymbolFont::Wingdings3, 0xF1, 0},
        {"Webdings spider", SymbolFont::Webdings, 0x21, U'\U0001F577'},
        {"Webdings check mark", SymbolFont::Webdings, 0x61, U'\u2714'},
        {"Webdings vertical line", SymbolFont::Webdings, 0x7C, U'\u23D0'},
        {"Webdings men", SymbolFont::Webdings, 0x80, U'\U0001F6B9'},
        {"Webdings wheelchair", SymbolFont::Webdings, 0xE9, U'\u267F'},
        {"Webdings dove", SymbolFont::Webdings, 0xFF, U'\U0001F54A'},
        {"another symbol font's bullet", SymbolFont::Other, 0xB7, U'\u2022'},
        {"another symbol font's letter", SymbolFont::Other, 0x41, 0},
    };
    for (const CharacterRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SymbolFontCharacter(row.font, row.byte), row.drawn);
        EXPECT_EQ(SymbolFontCharacter(row.font, 0xF000 + row.byte), row.drawn);
    }
}

TEST(SymbolFont, charactersOutsideTheFontsBytesHaveNoMapping) {
    for (const char32_t character : {0x1F, 0x100, 0xF01F, 0xF100, 0x2022}) {
        SCOPED_TRACE(static_cast<unsigned>(character));
        EXPECT_EQ(SymbolFontCharacter(SymbolFont::Wingdings, character), 0U);
        EXPECT_EQ(SymbolFontCharacter(SymbolFont::Other, character), 0U);
    }
    EXPECT_EQ(SymbolFontCharacter(SymbolFont::None, 0xB7), 0U);
}

TEST(SymbolFont, theFontIsKnownByItsNameElseByTheSymbolCharset) {
    const struct {
        const char* name;
        int charset;
        SymbolFont font;
    } rows[] = {
        {"Symbol", 2, SymbolFont::Symbol},
        {"Wingdings", 0, SymbolFont::Wingdings},
        {" WINGDINGS 2 ", 2, SymbolFont::Wingdings2},
        {"Wingdings 3", 0, SymbolFont::Wingdings3},
        {"webdings", 0, SymbolFont::Webdings},
        {"Marlett", 2, SymbolFont::Other},
        {"Wingdings 4", 0, SymbolFont::None},
        {"Arial", 0, SymbolFont::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SymbolFontOf(QString::fromLatin1(row.name), row.charset), row.font);
    }
}
