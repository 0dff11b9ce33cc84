#include "tools/CharConversion.h"

#include <QChar>

#include <unicode/uchar.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr char16_t HalfKanaFirst = 0xFF61;      // ｡, the first half-width katakana or sign
constexpr char16_t HalfKanaLast = 0xFF9D;       // ﾝ, the last one before the sound marks
constexpr char16_t HalfVoicedMark = 0xFF9E;     // ﾞ
constexpr char16_t HalfSemiVoicedMark = 0xFF9F; // ﾟ
constexpr char16_t VoicedMark = 0x309B;         // ゛, the spacing full-width partner of ﾞ
constexpr char16_t SemiVoicedMark = 0x309C;     // ゜, the spacing full-width partner of ﾟ
constexpr char16_t CombiningVoicedMark = 0x3099;
constexpr char16_t KatakanaFirst = 0x30A0; // the katakana block, where all the voiced letters lie
constexpr char16_t KatakanaLast = 0x30FF;
constexpr char16_t IdeographicSpace = 0x3000;

constexpr qsizetype UnitCount = 0x10000;

// One replacement unit for every BMP unit.
using UnitTable = std::unique_ptr<char16_t[]>;

template <typename Map> UnitTable tableOf(Map map) {
    auto table = std::make_unique_for_overwrite<char16_t[]>(UnitCount);
    for (char32_t u = 0; u < UnitCount; ++u)
        table[u] = map(char16_t(u));
    return table;
}

UnitTable identityTable() {
    return tableOf([](char16_t u) { return u; });
}

// A simple case mapping kept only when it stays in the BMP, so one unit stays one unit.
char16_t withinBmp(UChar32 mapped, char16_t u) {
    return mapped < UnitCount ? char16_t(mapped) : u;
}

// The Ohm, Kelvin and Angstrom signs and the other letterlike symbols are signs in Japanese text:
// lowering the Angstrom sign of code page 932 to å would make a letter that it does not hold.
bool isLetterlikeSymbol(char16_t u) {
    return u >= 0x2100 && u <= 0x214F;
}

const char16_t* upperTable() {
    static const UnitTable table =
        tableOf([](char16_t u) { return isLetterlikeSymbol(u) ? u : withinBmp(u_toupper(u), u); });
    return table.get();
}

const char16_t* lowerTable() {
    static const UnitTable table =
        tableOf([](char16_t u) { return isLetterlikeSymbol(u) ? u : withinBmp(u_tolower(u), u); });
    return table.get();
}

bool isHiraganaWithPartner(char16_t u) {
    return (u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E;
}

bool isKatakanaWithPartner(char16_t u) {
    return (u >= 0x30A1 && u <= 0x30F3) || u == 0x30FD || u == 0x30FE;
}

constexpr char16_t KanaDistance = 0x60; // from a hiragana to its katakana

const char16_t* katakanaTable() {
    static const UnitTable table = tableOf(
        [](char16_t u) { return isHiraganaWithPartner(u) ? char16_t(u + KanaDistance) : u; });
    return table.get();
}

const char16_t* hiraganaTable() {
    static const UnitTable table = tableOf(
        [](char16_t u) { return isKatakanaWithPartner(u) ? char16_t(u - KanaDistance) : u; });
    return table.get();
}

// The half-width and full-width partners, and the voiced letters that Wide composes from a
// half-width letter and a sound mark and Narrow splits again.
struct WidthPairs {
    // Wide of each unit alone.
    UnitTable wide = identityTable();
    // Narrow of each unit: the first unit in the low half, and in the high half the sound mark of
    // a voiced letter or 0. One entry per unit keeps Narrow free of branches.
    std::unique_ptr<std::uint32_t[]> narrow = [] {
        auto table = std::make_unique_for_overwrite<std::uint32_t[]>(UnitCount);
        for (char32_t u = 0; u < UnitCount; ++u)
            table[u] = u;
        return table;
    }();
    // compose[letter - HalfKanaFirst][mark - HalfVoicedMark]: the composed letter, or 0.
    std::array<std::array<char16_t, 2>, HalfKanaLast - HalfKanaFirst + 1> compose{};

    WidthPairs() {
        for (char32_t full = 0; full < UnitCount; ++full) {
            if (QChar::decompositionTag(full) != QChar::Wide)
                continue;
            const QString half = QChar::decomposition(full);
            if (half.size() == 1 && half[0].unicode() >= 0x20 && half[0].unicode() <= 0x7E)
                pair(half[0].unicode(), char16_t(full));
        }
        for (char16_t half = HalfKanaFirst; half <= HalfKanaLast; ++half) {
            const QString full = QChar::decomposition(half);
            if (QChar::decompositionTag(half) == QChar::Narrow && full.size() == 1)
                pair(half, full[0].unicode());
        }
        pair(HalfVoicedMark, VoicedMark);
        pair(HalfSemiVoicedMark, SemiVoicedMark);

        for (char16_t letter = KatakanaFirst; letter <= KatakanaLast; ++letter) {
            if (QChar::decompositionTag(letter) != QChar::Canonical)
                continue;
            const QString parts = QChar::decomposition(letter);
            if (parts.size() != 2)
                continue;
            const char16_t halfBase = char16_t(narrow[parts[0].unicode()]);
            if (halfBase < HalfKanaFirst || halfBase > HalfKanaLast)
                continue;
            const char16_t mark =
                parts[1].unicode() == CombiningVoicedMark ? HalfVoicedMark : HalfSemiVoicedMark;
            compose[halfBase - HalfKanaFirst][mark - HalfVoicedMark] = letter;
            narrow[letter] = halfBase | std::uint32_t(mark) << 16;
        }
    }

    void pair(char16_t half, char16_t full) {
        wide[half] = full;
        narrow[full] = half;
    }
};

const WidthPairs& widthPairs() {
    static const WidthPairs pairs;
    return pairs;
}

const char16_t* foldTable() {
    static const UnitTable table = [] {
        const char16_t* wide = widthPairs().wide.get();
        const char16_t* katakana = katakanaTable();
        return tableOf([=](char16_t u) {
            // ſ and K need three rounds (to s, to ｓ, unchanged); the bound is only a guard.
            for (int round = 0; round < 4; ++round) {
                const char16_t folded =
                    withinBmp(u_foldCase(katakana[wide[u]], U_FOLD_CASE_DEFAULT), u);
                if (folded == u)
                    break;
                u = folded;
            }
            return u;
        });
    }();
    return table.get();
}

// A result of n units to be written through a raw pointer.
QString uninitialised(qsizetype n) {
    return QString(n, Qt::Uninitialized);
}

char16_t* unitsOf(QString& s) {
    return reinterpret_cast<char16_t*>(s.data());
}

const char16_t* unitsOf(const QString& s) {
    return reinterpret_cast<const char16_t*>(s.utf16());
}

QString mapUnits(const QString& text, const char16_t* table) {
    const qsizetype n = text.size();
    QString result = uninitialised(n);
    const char16_t* in = unitsOf(text);
    char16_t* out = unitsOf(result);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = table[in[i]];
    return result;
}

bool separatesWords(char16_t u) {
    constexpr std::uint64_t separators = 1ull << 0x00 | 1ull << 0x09 | 1ull << 0x0A | 1ull << 0x0B |
                                         1ull << 0x0C | 1ull << 0x0D | 1ull << 0x20;
    return u < 64 ? (separators >> u & 1) != 0 : u == IdeographicSpace;
}

QString properCase(const QString& text) {
    const char16_t* upper = upperTable();
    const char16_t* lower = lowerTable();
    const qsizetype n = text.size();
    QString result = uninitialised(n);
    const char16_t* in = unitsOf(text);
    char16_t* out = unitsOf(result);
    bool wordStart = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (separatesWords(u)) {
            out[i] = u;
            wordStart = true;
        } else {
            out[i] = wordStart ? upper[u] : lower[u];
            wordStart = false;
        }
    }
    return result;
}

bool isHalfKana(char16_t u) {
    return char16_t(u - HalfKanaFirst) <= HalfKanaLast - HalfKanaFirst;
}

bool isHalfMark(char16_t u) {
    return u == HalfVoicedMark || u == HalfSemiVoicedMark;
}

QString widen(const QString& text) {
    const WidthPairs& pairs = widthPairs();
    const char16_t* wide = pairs.wide.get();
    const qsizetype n = text.size();
    QString result = uninitialised(n);
    const char16_t* in = unitsOf(text);
    char16_t* out = unitsOf(result);
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (isHalfKana(u) && i + 1 < n && isHalfMark(in[i + 1])) {
            if (const char16_t composed =
                    pairs.compose[u - HalfKanaFirst][in[i + 1] - HalfVoicedMark]) {
                out[written++] = composed;
                ++i;
                continue;
            }
        }
        out[written++] = wide[u];
    }
    result.resize(written);
    return result;
}

QString narrowDown(const QString& text) {
    const std::uint32_t* narrow = widthPairs().narrow.get();
    const qsizetype n = text.size();
    const char16_t* in = unitsOf(text);
    qsizetype voiced = 0;
    for (qsizetype i = 0; i < n; ++i)
        voiced += narrow[in[i]] > 0xFFFF;
    // Both halves of every entry are written, so the last one needs a unit of room behind it.
    QString result = uninitialised(n + voiced + 1);
    char16_t* out = unitsOf(result);
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint32_t entry = narrow[in[i]];
        out[0] = char16_t(entry);
        out[1] = char16_t(entry >> 16);
        out += 1 + (entry > 0xFFFF);
    }
    result.resize(n + voiced);
    return result;
}

} // namespace

QString ConvertChars(const QString& text, CharConversion conversion) {
    switch (conversion) {
    case CharConversion::UpperCase:
        return mapUnits(text, upperTable());
    case CharConversion::LowerCase:
        return mapUnits(text, lowerTable());
    case CharConversion::ProperCase:
        return properCase(text);
    case CharConversion::Wide:
        return widen(text);
    case CharConversion::Narrow:
        return narrowDown(text);
    case CharConversion::Katakana:
        return mapUnits(text, katakanaTable());
    case CharConversion::Hiragana:
        return mapUnits(text, hiraganaTable());
    }
    return text;
}

QString FoldForCompare(const QString& text) {
    return mapUnits(text, foldTable());
}
