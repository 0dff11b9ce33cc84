#pragma once

#include <QString>

// The seven character conversions of the text tools and the folding that search uses to compare
// text without distinction of case, width and kana. Pure functions on UTF-16 strings.
//
// Every conversion maps one UTF-16 unit to one unit, except that Wide reads a half-width letter and
// its sound mark as one pair (ﾃﾞ to デ) and Narrow writes a voiced letter as two units (デ to ﾃﾞ).
// A unit that a conversion does not name is copied, so surrogate pairs (and lone surrogates) pass
// through every conversion untouched.
//
// The mappings come from the Unicode data: simple upper-case, lower-case and case-folding mappings
// from ICU, the width pairs from the <wide> decompositions of U+3000 and U+FF01–U+FF5E and the
// <narrow> decompositions of U+FF61–U+FF9D (through QChar), the voiced letters from the canonical
// decompositions of the katakana into a letter and U+3099 or U+309A. Only the two spacing sound
// marks are named by hand: ﾞ U+FF9E and ﾟ U+FF9F widen to ゛ U+309B and ゜ U+309C, not to the
// combining marks of their decompositions.
//
//   UpperCase   each BMP unit with a simple upper-case mapping becomes it (a–z, ａ–ｚ, Greek,
//               Cyrillic, accented Latin and every other cased script of the BMP)
//   LowerCase   likewise with the simple lower-case mapping
//   ProperCase  a unit right after a separator (and the first unit) is upper-cased, every other
//               unit lower-cased; the separators NUL, TAB, LF, VT, FF, CR, the space and the
//               ideographic space U+3000 are copied
//   Wide        ASCII U+0021–U+007E to U+FF01–U+FF5E, the space to U+3000, half-width katakana and
//               signs U+FF61–U+FF9D to their full-width partners, a half-width letter followed by
//               ﾞ or ﾟ to the composed letter (ｶﾞ to ガ, ﾊﾟ to パ, ｳﾞ to ヴ, ﾜﾞ to ヷ, ｦﾞ to ヺ),
//               any other ﾞ ﾟ to ゛ ゜
//   Narrow      the inverse of Wide: each composed letter becomes the half-width letter and mark
//   Katakana    hiragana U+3041–U+3096 to katakana U+30A1–U+30F6, ゝ ゞ to ヽ ヾ
//   Hiragana    katakana U+30A1–U+30F3 to hiragana U+3041–U+3093, ヽ ヾ to ゝ ゞ
//
// Choices this program makes where the conversions leave room. Documents are saved in code page
// 932, so results stay inside it wherever there is a choice:
// - Backslash, tilde and quotes widen by the plain rule, \ to ＼ U+FF3C, ~ to ～ U+FF5E, " to ＂
//   U+FF02, ' to ＇ U+FF07 (all four are in code page 932), and narrow back the same way. ￥
//   U+FFE5, ” U+201D and ’ U+2019 are left as they are by both.
// - The full-width signs U+FFE0–U+FFE6 (￠ ￡ ￢ ￣ ￤ ￥ ￦), the half-width
//   symbols U+FFE8–U+FFEE, the half-width Hangul U+FFA0–U+FFDC and the white
//   parentheses U+FF5F–U+FF60 are copied by both Wide and Narrow, and so are their
//   partners on the other side: one side of each of these pairs lies outside code
//   page 932 (¥, ¢, ₩, ￩, ...), and Wide stays the inverse of Narrow.
// - Hiragana leaves ヴ ヵ ヶ as katakana: ゔ ゕ ゖ are not in code page 932. (Katakana does turn
//   ゔ ゕ ゖ into ヴ ヵ ヶ.)
// - Narrow copies ヮ ヵ ヶ ヰ ヱ (and ヸ ヹ): they have no half-width forms,
//   and the nearest half-width letters (ﾜ ｶ ｹ ｲ ｴ) would make other words,
//   which Wide could not turn back.
// - Wide combines ﾜﾞ into ヷ and ｦﾞ into ヺ, and Narrow splits them back, like the other voiced
//   letters. ヷ and ヺ are the one exception to staying inside code page 932: a document saved as
//   code page 932 text cannot hold them.
// - ProperCase treats the ideographic space U+3000 as a separator, so that ProperCase and Wide
//   commute: ａｂｃ　ｄｅｆ becomes Ａｂｃ　Ｄｅｆ just as abc def becomes Abc Def.
// - Case mappings cover every script of the BMP by ICU's simple mappings; letters outside the BMP
//   (surrogate pairs) are copied, and so are the letterlike symbols U+2100–U+214F: the Angstrom
//   sign Å of code page 932 stays a sign instead of becoming å, which code page 932 does not hold.
//   (The folding still puts Å with å and the Kelvin sign with k.)
//
// A value that is not one of the seven (the program never passes one) gives a copy of the text.
enum class CharConversion {
    UpperCase = 1,
    LowerCase = 2,
    ProperCase = 3,
    Wide = 4,
    Narrow = 8,
    Katakana = 16,
    Hiragana = 32
};

// A new string, the input converted; the input's length except for Wide (can shorten it) and Narrow
// (can lengthen it). Never fails; an empty input gives an empty result.
QString ConvertChars(const QString& text, CharConversion conversion);

// The folded form of text for comparing without distinction of case, width and kana: exactly the
// input's length, unit i the folded form of input unit i, so a match found in folded text has the
// same position and length in the original. Each unit goes through three foldings in order:
//   1. width: the single-unit pairs of Wide (ASCII to full width, the space to U+3000, half-width
//      katakana and signs to full width, ﾞ ﾟ to ゛ ゜); no pair is combined, so ｶﾞ folds to two
//      units and does not equal the fold of ガ;
//   2. kana: the Katakana conversion;
//   3. case: Unicode simple case folding (ICU's u_foldCase), Ａ ａ A a alike, Σ σ ς alike.
// The three are applied again to their own result until it no longer changes. That matters only
// for the few letters whose case folding lands in ASCII, ſ U+017F and the Kelvin sign U+212A: they
// fold with s and k. So folding twice gives what folding once gives.
// One lookup in a table of all 65 536 units, built once on first use (thread-safe); no allocation
// besides the result.
QString FoldForCompare(const QString& text);
