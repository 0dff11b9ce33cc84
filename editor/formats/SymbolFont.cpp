#include "editor/formats/SymbolFont.h"
#include "editor/formats/SymbolFontTables.h"

namespace {

constexpr char32_t kPrivateUseTwins = 0xF000;
constexpr char32_t kBulletByte = 0xB7;

} // namespace

SymbolFont SymbolFontOf(const QString& name, int charset) {
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("symbol")) {
        return SymbolFont::Symbol;
    }
    if (key == QLatin1String("wingdings")) {
        return SymbolFont::Wingdings;
    }
    if (key == QLatin1String("webdings")) {
        return SymbolFont::Webdings;
    }
    if (key == QLatin1String("wingdings 2")) {
        return SymbolFont::Wingdings2;
    }
    if (key == QLatin1String("wingdings 3")) {
        return SymbolFont::Wingdings3;
    }
    if (charset == 2) {
        return SymbolFont::Other;
    }
    return SymbolFont::None;
}

char32_t SymbolFontCharacter(SymbolFont font, char32_t character) {
    if (character >= kPrivateUseTwins + SymbolFontTables::kFirstByte &&
        character <= kPrivateUseTwins + 0xFF) {
        character -= kPrivateUseTwins;
    }
    if (character < SymbolFontTables::kFirstByte || character > 0xFF) {
        return 0;
    }
    const size_t index = character - SymbolFontTables::kFirstByte;
    switch (font) {
    case SymbolFont::Symbol:
        return SymbolFontTables::kSymbol[index];
    case SymbolFont::Wingdings:
        return SymbolFontTables::kWingdings[index];
    case SymbolFont::Wingdings2:
        return SymbolFontTables::kWingdings2[index];
    case SymbolFont::Wingdings3:
        return SymbolFontTables::kWingdings3[index];
    case SymbolFont::Webdings:
        return SymbolFontTables::kWebdings[index];
    case SymbolFont::Other:
        return character == kBulletByte ? U'\u2022' : 0;
    case SymbolFont::None:
        break;
    }
    return 0;
}
