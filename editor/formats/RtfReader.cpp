#include "editor/formats/RtfReader.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// ---- Limits ----
// Each keeps a broken or hostile file from making the reader grow something without end; real
// documents stay far below them.

// The text read: 2^30 characters, less room for the separators; positions in the content are ints.
constexpr qsizetype kMaxTextLength = (qsizetype(1) << 30) - 16;
// The lines read.
constexpr size_t kMaxBlocks = size_t(1) << 28;
// A font name's bytes and its decoded length: real names are short, and a name whose ';' never
// comes would otherwise swallow the rest of the file.
constexpr size_t kMaxFontNameBytes = 4096;
constexpr qsizetype kMaxFamilyLength = 256;
// Fonts and colours a file may define; further entries are dropped.
constexpr size_t kMaxFonts = 100000;
constexpr size_t kMaxColors = 100000;
// \fs and \afs: half points, at most the 1638 pt the writer also keeps to.
constexpr int kMaxHalfPoints = 3276;
// \uc: fallback units after each \uN; writers give one or two.
constexpr int kMaxFallbackUnits = 16;
// A colour channel's largest value; a larger one is read as this.
constexpr int kMaxChannel = 255;
// Indents and spacing: at most 22 inches either way, as word processors keep to.
constexpr int kMaxTwips = 31680;
// List levels a list defines; further \listlevel groups are not read.
constexpr size_t kMaxListLevels = 9;
// \levelnfc of a bullet level, and of a level that shows no label.
constexpr int kBulletNumbering = 23;
constexpr int kNoNumbering = 255;

// ---- Sizes and code pages ----

// What a file starts with, after any white space.
constexpr QByteArrayView kRtfHeader = "{\\rtf";
// Group states reserved up front: documents rarely nest deeper.
constexpr size_t kUsualDepth = 64;
// Text reserved up front: a character per this many bytes of RTF, at most kMaxReservedText, so a
// large file does not claim all of it before any text is read.
constexpr qsizetype kRtfBytesPerCharacter = 4;
constexpr qsizetype kMaxReservedText = 16 * 1024 * 1024;
// The code page of text when neither its font nor the document names one (\ansi's own).
constexpr int kDefaultCodePage = 1252;
// \mac, \pc and \pca: the character sets of other systems, as code pages.
constexpr int kMacCodePage = 10000;
constexpr int kPcCodePage = 437;
constexpr int kPcaCodePage = 850;
// \uN is a signed 16-bit number in most files: a negative N counts back from 65536.
constexpr long long kSignedUnicodeWrap = 65536;

// ---- Characters ----

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kBullet = 0x2022;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// What a list label cannot show: a private-use character (a symbol font's without a mapping) or
// a character that could not be decoded; the label is a bullet instead.
inline bool unfitForLabel(char16_t unit) {
    return (unit >= 0xE000 && unit <= 0xF8FF) || unit == kReplacement;
}

// The document's frame markers and the non-characters: never text of a line.
inline bool isFrameOrNonCharacter(char16_t unit) {
    return unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFFFE || unit == 0xFFFF;
}

// Needs no look: not a control character, surrogate, line or paragraph separator, frame marker.
inline bool isOrdinary(char16_t unit) {
    if (unit < 0x20) {
        return unit == u'\t';
    }
    if (unit < 0x7F) {
        return true;
    }
    return unit >= 0xA0 && !QChar::isSurrogate(unit) && unit != kLineSeparator &&
           unit != kParagraphSeparator && unit != 0xFDD0 && unit != 0xFDD1 && unit < 0xFFFE;
}

inline bool isControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

// Characters whose look the associated (double-byte) properties give: CJK, kana, Hangul,
// full-width forms; and the high surrogates of the CJK ideographs beyond the first plane.
inline bool isEastAsian(char16_t unit) {
    return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xAC00 && unit <= 0xD7AF) ||
           (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFE30 && unit <= 0xFE4F) ||
           (unit >= 0xFF00 && unit <= 0xFFEF) || (unit >= 0x1100 && unit <= 0x11FF) ||
           (unit >= 0xA960 && unit <= 0xA97F) || (unit >= 0xD840 && unit <= 0xD8BF);
}

// Code pages whose non-ASCII characters are double-byte pairs, but for the half-width katakana of
// the Japanese ones (single bytes 0xA1-0xDF).
inline bool isDoubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 10001 || codePage == 20932 || codePage == 51932;
}

inline bool isHalfWidthKatakana(char16_t unit) {
    return unit >= 0xFF61 && unit <= 0xFF9F;
}

// ---- Kinds of control words ----

// What a word is; \bin is the one whose kind the reader itself looks at.
enum class WordKind : unsigned char {
    Symbol,      // stands for a character or a break: \par, \tab, \emdash, \uN
    Flag,        // switches a setting; a parameter 0 switches it off: \b0, \ql, \plain
    Value,       // sets something to its parameter: \fs24, \cf2, \ansicpg932
    Destination, // says where its group's content goes: \fonttbl, \pict, \ud
    Data,        // raw bytes follow (\bin): skipped wherever the word stands, never read as RTF
};

// ---- The control word table's index ----
// Open addressing over a hash of the name, built at compile time: one hash and usually one
// comparison per control word, the hottest lookup of the reader.

constexpr size_t kIndexSlots = 512; // a power of two, over twice the words, so probes stay short

constexpr uint32_t wordHash(std::string_view name) {
    uint32_t hash = 2166136261u; // FNV-1a: quick over the few letters of a word
    for (const char letter : name) {
        hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    return hash;
}

// Names of different length or first letter, as most are, differ without a call to compare.
inline bool sameWord(std::string_view known, std::string_view name) {
    return known.size() == name.size() && known[0] == name[0] && known == name;
}

// Slot -> 1 + the word's place in the table; 0: empty. A name twice in the table stops the build.
template <typename Word, size_t N>
constexpr std::array<uint16_t, kIndexSlots> makeWordIndex(const Word (&words)[N]) {
    static_assert(N < kIndexSlots / 2, "the index needs more slots");
    std::array<uint16_t, kIndexSlots> index{};
    for (size_t word = 0; word < N; ++word) {
        size_t slot = wordHash(words[word].name) & (kIndexSlots - 1);
        while (index[slot] != 0) {
            if (words[index[slot] - 1].name == words[word].name) {
                throw "a control word is in the table twice";
            }
            slot = (slot + 1) & (kIndexSlots - 1);
        }
        index[slot] = uint16_t(word + 1);
    }
    return index;
}

template <typename Word> constexpr std::string_view nameOf(const Word& word) {
    return word.name;
}
template <typename Word> constexpr std::string_view nameOf(const Word* word) {
    return word->name;
}

// The longest name among `words`: longer words are not looked for.
template <typename Words> constexpr size_t longestWord(const Words& words) {
    size_t longest = 0;
    for (const auto& word : words) {
        longest = std::max(longest, nameOf(word).size());
    }
    return longest;
}

template <typename Word, size_t N>
constexpr size_t countActingIn(const Word (&words)[N], unsigned places) {
    size_t count = 0;
    for (const Word& word : words) {
        if (word.places & places) {
            ++count;
        }
    }
    return count;
}

// The words of the table that act in `places`, for a short scan where only they matter.
template <size_t Count, typename Word, size_t N>
constexpr std::array<const Word*, Count> wordsActingIn(const Word (&words)[N], unsigned places) {
    std::array<const Word*, Count> acting{};
    size_t count = 0;
    for (const Word& word : words) {
        if (word.places & places) {
            acting[count++] = &word;
        }
    }
    return acting;
}

} // namespace

// ---- Control words ----
// Every control word the reader knows, with what it is, where it acts and what carries it out.
// In text, a known word also ends the run of \'hh bytes before it (it may change their code page);
// an unknown word is passed over and leaves the run whole.

struct RtfReader::ControlWord {
    // Where the word acts: in which destinations, and as the word right after \* (which
    // otherwise skips its group, whatever the word).
    enum Place : unsigned char {
        InText = 1 << int(Dest::Text),
        InSkipped = 1 << int(Dest::Skip),
        InFontTable = 1 << int(Dest::FontTable),
        InColorTable = 1 << int(Dest::ColorTable),
        InListTable = 1 << int(Dest::ListTable),
        AfterStar = 1 << 5,
        Nowhere = 0, // known, but it changes nothing
    };

    std::string_view name;
    WordKind kind;
    unsigned char places; // Place bits
    WordHandler handler;
    int value; // for words sharing a handler: the character, alignment, code page they stand for

    bool actsIn(Dest dest) const { return (places & (1u << int(dest))) != 0; }
};

struct RtfReader::WordUse {
    const ControlWord& word;
    bool hasParam;
    int param;
    RtfTokenizer& tokens;

    // A switch is on unless its parameter is 0.
    bool on() const { return !hasParam || param != 0; }
};

// The table, in a holder nested in the reader so that its lines may name the reader's handlers.
struct RtfReader::ControlWords {
    using enum WordKind;
    using enum ControlWord::Place;
    // Destinations skipped whole: their content is not text. A font's own (\panose, \falt) are
    // skipped inside the font table too.
    static constexpr unsigned char Skippable = InText | InFontTable;
    static constexpr unsigned char Anywhere =
        InText | InSkipped | InFontTable | InColorTable | InListTable;

    static constexpr ControlWord kTable[] = {
        // Destinations.
        {"fonttbl", Destination, InText, &RtfReader::startFontTable, 0},
        {"colortbl", Destination, InText, &RtfReader::startColorTable, 0},
        {"object", Destination, InText, &RtfReader::startObject, 0},
        {"field", Destination, InText, &RtfReader::countField, 0},
        {"listtext", Destination, InText, &RtfReader::startListLabel, 0},
        {"pntext", Destination, InText, &RtfReader::startListLabel, 0},
        {"result", Destination, InSkipped, &RtfReader::showObjectResult, 0},
        {"upr", Destination, InText, &RtfReader::startUpr, 0},
        {"ud", Destination, InSkipped | AfterStar, &RtfReader::readUnicodeVersion, 0},
        {"nesttableprops", Destination, AfterStar, &RtfReader::startNestTableProps, 0},
        {"rtf", Destination, Nowhere, nullptr, 0},
        {"stylesheet", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"info", Destination, Skippable, &RtfReader::skipGroup, 0},
        // Skipped and counted as left out: pictures, headers and footers, footnotes.
        {"pict", Destination, Skippable | AfterStar, &RtfReader::skipPicture, 0},
        {"shppict", Destination, Skippable | AfterStar, &RtfReader::skipPicture, 0},
        {"header", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"headerl", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"headerr", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"headerf", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"footer", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"footerl", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"footerr", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"footerf", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 0},
        {"footnote", Destination, Skippable | AfterStar, &RtfReader::skipCounted, 1},
        {"fldinst", Destination, Skippable, &RtfReader::skipGroup, 0},
        // Lists: the numbering of their levels, for items without a label of their own.
        {"listtable", Destination, InText | AfterStar, &RtfReader::startListTable, 0},
        {"listoverridetable", Destination, InText | AfterStar, &RtfReader::startListTable, 1},
        {"list", Destination, InListTable, &RtfReader::startList, 0},
        {"listlevel", Destination, InListTable, &RtfReader::addListLevel, 0},
        {"levelnfc", Value, InListTable, &RtfReader::setLevelNumbering, 0},
        {"listid", Value, InListTable, &RtfReader::setListId, 0},
        {"ls", Value, InText | InListTable, &RtfReader::setListOverride, 0},
        {"ilvl", Value, InText, &RtfReader::setListLevel, 0},
        {"revtbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"rsidtbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"generator", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"themedata", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"colorschememapping", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"datastore", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"latentstyles", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xmlnstbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"filetbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"pgdsctbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"annotation", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atnid", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atnauthor", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atndate", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atnicn", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atnref", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atrfstart", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"atrfend", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"bkmkstart", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"bkmkend", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"comment", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"shp", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"shpinst", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"shprslt", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"nonshppict", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"do", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xe", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"tc", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"txe", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"rxe", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"template", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"docvar", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"userprops", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"falt", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"panose", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"fname", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"title", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"subject", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"author", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"operator", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"keywords", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"doccomm", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"company", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"manager", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"category", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"hlinkbase", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"objdata", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"objclass", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"objname", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"fontemb", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"fontfile", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"mmathPr", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"ftnsep", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"ftnsepc", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"ftncn", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"aftnsep", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"aftnsepc", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"aftncn", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"blipuid", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"picprop", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"sp", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"sn", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"sv", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"private", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"htmltag", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"mhtmltag", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"formfield", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"datafield", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"pn", Destination, Skippable | AfterStar, &RtfReader::startPn, 0},
        {"pnlvlblt", Flag, InSkipped, &RtfReader::setPnBullet, 0},
        {"pntxta", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"pntxtb", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"nonesttables", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"listpicture", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"pgptbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"protusertbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"passwordhash", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"wgrffmtfilter", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"fchars", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"lchars", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"bkmkcoll", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"macpict", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"wmetafile", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"dibitmap", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"buptim", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"creatim", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"printim", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"revtim", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"oleclsid", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"listname", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"leveltext", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"levelnumbers", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"gridtbl", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"mmath", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"oldcprops", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"oldpprops", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"oldsprops", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"oldtprops", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"ts", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xmlopen", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xmlclose", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xmlattrname", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"xmlattrvalue", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"factoidname", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"svb", Destination, Skippable, &RtfReader::skipGroup, 0},
        {"bin", Data, Anywhere, &RtfReader::skipBinary, 0},
        // Document.
        {"ansi", Flag, InText, &RtfReader::setAnsi, 0},
        {"mac", Flag, InText, &RtfReader::setCharacterSet, kMacCodePage},
        {"pc", Flag, InText, &RtfReader::setCharacterSet, kPcCodePage},
        {"pca", Flag, InText, &RtfReader::setCharacterSet, kPcaCodePage},
        {"ansicpg", Value, InText, &RtfReader::setAnsiCodePage, 0},
        {"deff", Value, InText, &RtfReader::setDefaultFont, 0},
        // Font and colour table entries (\f in text selects the font).
        {"f", Value, InText | InFontTable, &RtfReader::selectFont, 0},
        {"fcharset", Value, InFontTable, &RtfReader::setFontCharset, 0},
        {"cpg", Value, InFontTable, &RtfReader::setFontCodePage, 0},
        {"red", Value, InColorTable, &RtfReader::setColorChannel, ColorEntry::Red},
        {"green", Value, InColorTable, &RtfReader::setColorChannel, ColorEntry::Green},
        {"blue", Value, InColorTable, &RtfReader::setColorChannel, ColorEntry::Blue},
        // Character formatting. Every kind of underline is an underline here.
        {"plain", Flag, InText, &RtfReader::resetCharacterFormat, 0},
        {"b", Flag, InText, &RtfReader::setBold, 0},
        {"i", Flag, InText, &RtfReader::setItalic, 0},
        {"ul", Flag, InText, &RtfReader::setUnderline, 0},
        {"uld", Flag, InText, &RtfReader::setUnderline, 0},
        {"uldash", Flag, InText, &RtfReader::setUnderline, 0},
        {"uldashd", Flag, InText, &RtfReader::setUnderline, 0},
        {"uldashdd", Flag, InText, &RtfReader::setUnderline, 0},
        {"uldb", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulhair", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulhwave", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulldash", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulth", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulthd", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulthdash", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulthdashd", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulthdashdd", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulthldash", Flag, InText, &RtfReader::setUnderline, 0},
        {"ululdbwave", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulw", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulwave", Flag, InText, &RtfReader::setUnderline, 0},
        {"ulnone", Flag, InText, &RtfReader::removeUnderline, 0},
        {"strike", Flag, InText, &RtfReader::setStrike, 0},
        {"striked", Flag, InText, &RtfReader::setStrike, 0},
        {"fs", Value, InText, &RtfReader::setFontSize, 0},
        {"cf", Value, InText, &RtfReader::setColor, 0},
        {"v", Flag, Nowhere, nullptr, 0}, // hidden text is shown, as the other readers export it
        {"af", Value, InText, &RtfReader::setDoubleByteFont, 0},
        {"afs", Value, InText, &RtfReader::setDoubleByteSize, 0},
        {"ab", Flag, InText, &RtfReader::setDoubleByteBold, 0},
        {"ai", Flag, InText, &RtfReader::setDoubleByteItalic, 0},
        {"loch", Flag, InText, &RtfReader::setRunType, Loch},
        {"hich", Flag, InText, &RtfReader::setRunType, Hich},
        {"dbch", Flag, InText, &RtfReader::setRunType, Dbch},
        {"rtlch", Flag, InText, &RtfReader::setRightToLeft, 1},
        {"ltrch", Flag, InText, &RtfReader::setRightToLeft, 0},
        // Paragraphs: alignment, indents and spacing, table and list membership.
        {"pard", Flag, InText, &RtfReader::resetParagraph, 0},
        {"li", Value, InText, &RtfReader::setIndentOrSpacing, 0},
        {"ri", Value, InText, &RtfReader::setIndentOrSpacing, 1},
        {"fi", Value, InText, &RtfReader::setIndentOrSpacing, 2},
        {"sb", Value, InText, &RtfReader::setIndentOrSpacing, 3},
        {"sa", Value, InText, &RtfReader::setIndentOrSpacing, 4},
        {"intbl", Flag, InText, &RtfReader::setInTable, 0},
        {"trowd", Flag, InText, &RtfReader::startRow, 0},
        {"ql", Flag, InText, &RtfReader::setAlignment, RtfContent::Left},
        {"qr", Flag, InText, &RtfReader::setAlignment, RtfContent::Right},
        {"qc", Flag, InText, &RtfReader::setAlignment, RtfContent::Center},
        {"qj", Flag, InText, &RtfReader::setAlignment, RtfContent::Justify},
        {"qd", Flag, InText, &RtfReader::setAlignment, RtfContent::Justify},
        {"par", Symbol, InText, &RtfReader::paragraphMark, 0},
        {"sect", Symbol, InText, &RtfReader::pageBreak, 0},
        {"page", Symbol, InText, &RtfReader::pageBreak, 0},
        {"line", Symbol, InText, &RtfReader::lineBreak, 0},
        // Tables: a row is a line, its cells separated by tabs.
        {"cell", Symbol, InText, &RtfReader::cellEnd, 0},
        {"nestcell", Symbol, InText, &RtfReader::cellEnd, 0},
        {"row", Symbol, InText, &RtfReader::rowEnd, 0},
        {"nestrow", Symbol, InText | InSkipped, &RtfReader::rowEnd, 0},
        // Characters.
        {"tab", Symbol, InText, &RtfReader::insertCharacter, u'\t'},
        {"emdash", Symbol, InText, &RtfReader::insertCharacter, 0x2014},
        {"endash", Symbol, InText, &RtfReader::insertCharacter, 0x2013},
        {"bullet", Symbol, InText, &RtfReader::insertCharacter, 0x2022},
        {"lquote", Symbol, InText, &RtfReader::insertCharacter, 0x2018},
        {"rquote", Symbol, InText, &RtfReader::insertCharacter, 0x2019},
        {"ldblquote", Symbol, InText, &RtfReader::insertCharacter, 0x201C},
        {"rdblquote", Symbol, InText, &RtfReader::insertCharacter, 0x201D},
        {"emspace", Symbol, InText, &RtfReader::insertCharacter, 0x2003},
        {"enspace", Symbol, InText, &RtfReader::insertCharacter, 0x2002},
        {"qmspace", Symbol, InText, &RtfReader::insertCharacter, 0x2005},
        {"zwj", Symbol, InText, &RtfReader::insertCharacter, 0x200D},
        {"zwnj", Symbol, InText, &RtfReader::insertCharacter, 0x200C},
        {"ltrmark", Symbol, InText, &RtfReader::insertCharacter, 0x200E},
        {"rtlmark", Symbol, InText, &RtfReader::insertCharacter, 0x200F},
        // Unicode.
        {"uc", Value, InText, &RtfReader::setFallbackUnits, 0},
        {"u", Symbol, InText | InFontTable, &RtfReader::unicodeCharacter, 0},
    };

    static constexpr std::array<uint16_t, kIndexSlots> kIndex = makeWordIndex(kTable);
    static constexpr size_t kLongest = longestWord(kTable);
    static constexpr auto kActingInSkipped =
        wordsActingIn<countActingIn(kTable, InSkipped)>(kTable, InSkipped);
    static constexpr size_t kLongestActingInSkipped = longestWord(kActingInSkipped);
};

const RtfReader::ControlWord* RtfReader::findControlWord(std::string_view name) {
    if (name.size() > ControlWords::kLongest) {
        return nullptr;
    }
    for (size_t slot = wordHash(name) & (kIndexSlots - 1);; slot = (slot + 1) & (kIndexSlots - 1)) {
        const uint16_t entry = ControlWords::kIndex[slot];
        if (entry == 0) {
            return nullptr;
        }
        const ControlWord& word = ControlWords::kTable[entry - 1];
        if (sameWord(word.name, name)) {
            return &word;
        }
    }
}

// Skipped groups (style sheets, list and revision tables) are full of words, and only a few act
// there: a short scan over those few, small enough to be inlined where it is used.
inline const RtfReader::ControlWord* RtfReader::findSkippedGroupWord(std::string_view name) {
    if (name.size() > ControlWords::kLongestActingInSkipped) {
        return nullptr;
    }
    for (const ControlWord* word : ControlWords::kActingInSkipped) {
        if (sameWord(word->name, name)) {
            return word;
        }
    }
    return nullptr;
}

// ---- Reading ----
// One loop over the tokens; the group stack holds what braces scope.

bool RtfReader::read(const QByteArray& rtf, QString* error) {
    qsizetype start = 0;
    while (start < rtf.size() &&
           (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n')) {
        ++start;
    }
    if (rtf.size() - start < kRtfHeader.size() ||
        !QByteArrayView(rtf).sliced(start, kRtfHeader.size()).startsWith(kRtfHeader)) {
        if (error) {
            // Shown to the user in the message box of a failed load.
            *error = rtf.isEmpty() ? QStringLiteral("ファイルが空です。")
                                   : QStringLiteral("RTF ファイルではありません"
                                                    "（先頭が {\\rtf ではありません）。");
        }
        return false;
    }
    const QByteArray data = start ? rtf.mid(start) : rtf;
    RtfTokenizer tokens(data);
    if (!sink_) {
        out_.text.reserve(qMin(data.size() / kRtfBytesPerCharacter, kMaxReservedText));
    }
    stack_.reserve(kUsualDepth);
    stack_.emplace_back(); // the state outside the outermost group
    state_ = &stack_.back();

    bool done = false;
    while (!done && !stopped_) {
        const RtfTokenizer::Token token = tokens.next();
        ++tokenIndex_;
        // \* followed by anything but a word: the group is skipped all the same.
        if (state_->starred && token.kind != RtfTokenizer::Kind::Word) {
            state_->starred = false;
            if (token.kind != RtfTokenizer::Kind::GroupEnd) {
                decodeQueuedBytes();
                state_->dest = Dest::Skip;
            }
        }
        switch (token.kind) {
        case RtfTokenizer::Kind::End:
            done = true;
            break;
        case RtfTokenizer::Kind::GroupStart:
            groupStart();
            break;
        case RtfTokenizer::Kind::GroupEnd:
            done = !groupEnd();
            break;
        case RtfTokenizer::Kind::Word:
            word(token, tokens);
            break;
        case RtfTokenizer::Kind::Symbol:
            symbol(token.param);
            break;
        case RtfTokenizer::Kind::Hex:
            hexByte(token.param, tokens);
            break;
        case RtfTokenizer::Kind::BadHex:
            badHex();
            break;
        case RtfTokenizer::Kind::Text:
            textBytes(token.text.data(), token.text.size());
            break;
        }
    }
    if (!stopped_) {
        finish();
    }
    return true;
}

// ---- Groups ----
// A group starts with a copy of its parent's state and drops it at its end. Beyond kMaxDepth the
// deepest state reads on and only the depth is counted, so nesting costs no memory.

void RtfReader::groupStart() {
    decodeQueuedBytes();
    fallbackToSkip_ = 0;
    groupTokenIndex_ = tokenIndex_;
    if (stack_.size() > size_t(kMaxDepth)) {
        ++overflowDepth_;
        return;
    }
    const bool parentIsUpr = state_->isUpr;
    stack_.push_back(*state_);
    state_ = &stack_.back();
    state_->starred = false;
    state_->isUpr = false;
    state_->childOfUpr = parentIsUpr;
    if (parentIsUpr) {
        state_->dest = Dest::Skip; // the ANSI twin; a \*\ud subgroup turns back to text
    }
}

bool RtfReader::groupEnd() {
    decodeQueuedBytes();
    fallbackToSkip_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    // A table entry whose ';' is missing ends with its group.
    if (state_->dest == Dest::FontTable) {
        finishFontEntry();
    } else if (state_->dest == Dest::ColorTable && colorEntry_.given) {
        finishColorEntry();
    }
    if (stack_.size() <= 2) {
        // The outermost group closed: the document ends; anything after it is ignored.
        return false;
    }
    stack_.pop_back();
    state_ = &stack_.back();
    return true;
}

// ---- Bytes, symbols and fallback ----
// Text bytes and \'hh escapes are queued and decoded together, so double-byte pairs split over
// escapes, escaped braces and source line ends come out whole. After \uN, the next \uc units
// (a byte, an escape, a symbol) are its fallback for other readers and are dropped.

void RtfReader::hexByte(int byte, RtfTokenizer& tokens) {
    if (state_->dest == Dest::Text) {
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
        } else {
            queueByte(char(byte));
            tokens.takeHexRun(queuedBytes_);
        }
    } else if (state_->dest == Dest::FontTable) {
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
        } else if (fontEntry_.id >= 0 && fontEntry_.nameBytes.size() < kMaxFontNameBytes) {
            fontEntry_.nameBytes.push_back(char(byte));
        }
    }
}

// A malformed escape still counts as a fallback unit.
void RtfReader::badHex() {
    if (state_->dest == Dest::Text && fallbackToSkip_ > 0) {
        --fallbackToSkip_;
    }
}

void RtfReader::textBytes(const char* data, size_t size) {
    switch (state_->dest) {
    case Dest::Text:
        if (fallbackToSkip_ > 0) {
            const size_t skipped = qMin(size_t(fallbackToSkip_), size);
            fallbackToSkip_ -= int(skipped);
            data += skipped;
            size -= skipped;
        }
        if (size) {
            queueBytes(data, size);
        }
        break;
    case Dest::FontTable:
        // A font's name runs up to its ';'.
        for (size_t i = 0; i < size; ++i) {
            if (fallbackToSkip_ > 0) {
                --fallbackToSkip_;
            } else if (data[i] == ';') {
                finishFontEntry();
            } else if (fontEntry_.id >= 0 && fontEntry_.nameBytes.size() < kMaxFontNameBytes) {
                fontEntry_.nameBytes.push_back(data[i]);
            }
        }
        break;
    case Dest::ListTable:
        break; // level texts and list names: the numbering is read from the words
    case Dest::ColorTable:
        // Each ';' ends a colour; text between the entries means nothing.
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == ';') {
                finishColorEntry();
            }
        }
        break;
    case Dest::Skip:
        break;
    }
}

void RtfReader::symbol(int character) {
    if (character == '*') {
        // \* marks a destination only as the first thing in its group (StarWriter writes a stray
        // \*\cs7 inside a run: that text stays text).
        if (tokenIndex_ == groupTokenIndex_ + 1) {
            state_->starred = true;
        }
        return;
    }
    const bool literal = character == '\\' || character == '{' || character == '}';
    if (state_->dest == Dest::FontTable) {
        if (literal && fontEntry_.id >= 0) {
            fontEntry_.nameBytes.push_back(char(character));
        }
        return;
    }
    if (state_->dest != Dest::Text) {
        return;
    }
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    if (literal) {
        queueByte(char(character)); // may be the trail byte of a double-byte pair
        return;
    }
    switch (character) {
    case '~':
        writeCharacter(0x00A0); // no-break space
        break;
    case '-':
        writeCharacter(0x00AD); // soft hyphen
        break;
    case '_':
        writeCharacter(0x2011); // no-break hyphen
        break;
    case '\t':
        writeCharacter(U'\t');
        break;
    default:
        break; // \: \| and the like
    }
}

// ---- Control word dispatch ----
// The word is looked up once; where it acts depends on the destination it stands in.

void RtfReader::word(const RtfTokenizer::Token& token, RtfTokenizer& tokens) {
    if (state_->starred) {
        state_->starred = false;
        starredWord(findControlWord(token.text), token, tokens);
        return;
    }
    if (state_->dest == Dest::Text) {
        textWord(findControlWord(token.text), token, tokens);
        return;
    }
    const ControlWord* known =
        state_->dest == Dest::Skip ? findSkippedGroupWord(token.text) : findControlWord(token.text);
    if (known && known->actsIn(state_->dest)) {
        carryOut(*known, token, tokens);
    }
}

void RtfReader::carryOut(const ControlWord& word, const RtfTokenizer::Token& token,
                         RtfTokenizer& tokens) {
    (this->*word.handler)(WordUse{word, token.hasParam, token.param, tokens});
}

// The word after \*: an ignorable destination, skipped whatever it is, unless it is one the
// reader reads there (\ud, \nesttableprops).
void RtfReader::starredWord(const ControlWord* known, const RtfTokenizer::Token& token,
                            RtfTokenizer& tokens) {
    decodeQueuedBytes();
    if (known && (known->places & ControlWord::AfterStar)) {
        carryOut(*known, token, tokens);
        return;
    }
    state_->dest = Dest::Skip;
    if (known && known->kind == WordKind::Data) {
        carryOut(*known, token, tokens);
    }
}

void RtfReader::textWord(const ControlWord* known, const RtfTokenizer::Token& token,
                         RtfTokenizer& tokens) {
    if (fallbackToSkip_ > 0) {
        // A \uN fallback is text and \'hh bytes (and \bin data); a control word ends it, so a
        // writer that gave fewer fallback units than \uc says loses no paragraph mark.
        if (known && known->kind == WordKind::Data) {
            --fallbackToSkip_;
            carryOut(*known, token, tokens);
            return;
        }
        fallbackToSkip_ = 0;
    }
    if (!known) {
        return;
    }
    decodeQueuedBytes();
    if (known->actsIn(Dest::Text)) {
        carryOut(*known, token, tokens);
    }
}

// ---- Handlers: destinations ----

void RtfReader::startFontTable(const WordUse&) {
    state_->dest = Dest::FontTable;
    fontEntry_.id = -1;
    fontEntry_.nameBytes.clear();
    fontEntry_.name.clear();
}

void RtfReader::startColorTable(const WordUse&) {
    state_->dest = Dest::ColorTable;
    colors_.clear();
    colorEntry_ = ColorEntry();
}

void RtfReader::skipGroup(const WordUse&) {
    state_->dest = Dest::Skip;
}

// An embedded object: its data is skipped, its \result (the picture or text it shows) is read.
void RtfReader::startObject(const WordUse&) {
    ++dropped_.objects;
    state_->resumeDest = state_->dest;
    state_->dest = Dest::Skip;
    state_->inObject = true;
    state_->withinObject = true;
}

void RtfReader::showObjectResult(const WordUse&) {
    if (state_->inObject) {
        state_->inObject = false;
        state_->dest = state_->resumeDest;
    }
}

// \upr holds the same text twice, in the ANSI code page and as Unicode in \*\ud: the Unicode one
// is read.
void RtfReader::startUpr(const WordUse&) {
    state_->isUpr = true;
    state_->resumeDest = state_->dest;
}

void RtfReader::readUnicodeVersion(const WordUse&) {
    state_->dest = state_->childOfUpr ? state_->resumeDest : Dest::Skip;
}

// A nested table's row properties; its \nestrow is the end of the row.
void RtfReader::startNestTableProps(const WordUse&) {
    state_->resumeDest = state_->dest;
    state_->dest = Dest::Skip;
    state_->inNestTableProps = true;
}

void RtfReader::skipBinary(const WordUse& use) {
    use.tokens.skipBytes(use.hasParam ? use.param : 0); // binary data is never text
}

// ---- Handlers: what the document cannot hold ----
// Skipped, and counted so that saving can say what the file had. A picture inside an object is
// the object's own look, counted with the object.

void RtfReader::skipPicture(const WordUse&) {
    if (state_->dest == Dest::Text && !state_->withinObject) {
        ++dropped_.pictures;
    }
    state_->dest = Dest::Skip;
}

void RtfReader::skipCounted(const WordUse& use) {
    if (state_->dest == Dest::Text) {
        ++(use.word.value ? dropped_.footnotes : dropped_.headersFooters);
    }
    state_->dest = Dest::Skip;
}

void RtfReader::countField(const WordUse&) {
    ++dropped_.fields;
}

// ---- Handlers: list labels ----
// An item's label comes from its \listtext (or old-style \pntext) group, read as text; an item
// with none gets one made from its list's numbering (\ls, \ilvl) or its \pn bullet.

void RtfReader::startListLabel(const WordUse&) {
    labelGiven_ = true;
    state_->inListLabel = true;
}

void RtfReader::startPn(const WordUse&) {
    state_->resumeDest = state_->dest;
    state_->dest = Dest::Skip;
    state_->inPn = true;
}

void RtfReader::setPnBullet(const WordUse&) {
    if (state_->inPn && state_->resumeDest == Dest::Text) {
        pnBullet_ = true;
    }
}

void RtfReader::startListTable(const WordUse& use) {
    decodeQueuedBytes();
    state_->dest = state_->dest == Dest::Text ? Dest::ListTable : Dest::Skip;
    state_->inListOverrides = use.word.value != 0;
}

void RtfReader::startList(const WordUse&) {
    readingLevels_.clear();
}

void RtfReader::addListLevel(const WordUse&) {
    if (readingLevels_.size() < kMaxListLevels) {
        readingLevels_.push_back(0);
    }
}

void RtfReader::setLevelNumbering(const WordUse& use) {
    if (!readingLevels_.empty()) {
        readingLevels_.back() = use.hasParam ? use.param : 0;
    }
}

void RtfReader::setListId(const WordUse& use) {
    const int id = use.hasParam ? use.param : 0;
    if (state_->inListOverrides) {
        overrideListId_ = id;
    } else {
        listLevels_[id] = readingLevels_;
    }
}

void RtfReader::setListOverride(const WordUse& use) {
    const int ls = use.hasParam ? use.param : 0;
    if (state_->dest == Dest::ListTable) {
        if (state_->inListOverrides) {
            listOverrides_[ls] = overrideListId_;
        }
        return;
    }
    state_->listOverride = ls;
}

void RtfReader::setListLevel(const WordUse& use) {
    state_->listLevel = use.hasParam ? qBound(0, use.param, int(kMaxListLevels) - 1) : 0;
}

// The label of an item without one of its own, before its first text: a bullet, or the item's
// number followed by a full stop, and the tab that follows every label.
void RtfReader::writeListLabel() {
    labelGiven_ = true;
    QString label;
    if (pnBullet_) {
        label = QChar(kBullet);
    } else {
        int numbering = 0;
        const auto list = listOverrides_.find(state_->listOverride);
        if (list != listOverrides_.end()) {
            const auto levels = listLevels_.find(list->second);
            if (levels != listLevels_.end() && size_t(state_->listLevel) < levels->second.size()) {
                numbering = levels->second[size_t(state_->listLevel)];
            }
        }
        // A deeper level starts again under each item of this one.
        const std::pair<int, int> item{state_->listOverride, state_->listLevel};
        listNumbers_.erase(
            listNumbers_.upper_bound(item),
            listNumbers_.upper_bound({state_->listOverride, std::numeric_limits<int>::max()}));
        if (numbering == kNoNumbering) {
            return;
        }
        label = numbering == kBulletNumbering
                    ? QString(QChar(kBullet))
                    : QString::number(++listNumbers_[item]) + QLatin1Char('.');
    }
    label += QLatin1Char('\t');
    appendRun(label.constData(), label.size(), state_->format);
}

// ---- Handlers: document ----
// The document's code page is the one of text whose font names none.

void RtfReader::setAnsi(const WordUse&) {
    if (!ansiCodePage_) {
        ansiCodePage_ = kDefaultCodePage; // an \ansicpg before it stays
    }
}

void RtfReader::setCharacterSet(const WordUse& use) {
    ansiCodePage_ = use.word.value;
}

void RtfReader::setAnsiCodePage(const WordUse& use) {
    if (use.hasParam && use.param > 0) {
        ansiCodePage_ = use.param;
    }
}

void RtfReader::setDefaultFont(const WordUse& use) {
    if (use.hasParam && use.param >= 0) {
        defaultFont_ = use.param;
    }
    ++tablesVersion_; // every cached format may name another family now
}

// ---- Handlers: font and colour table entries ----

void RtfReader::selectFont(const WordUse& use) {
    if (state_->dest == Dest::Text) {
        state_->font = use.hasParam ? use.param : -1;
        characterFormatChanged();
        return;
    }
    // In the font table, \f starts an entry; one still open without its ';' ends here.
    if (fontEntry_.id >= 0 && (!fontEntry_.nameBytes.empty() || !fontEntry_.name.isEmpty())) {
        finishFontEntry();
    }
    fontEntry_.id = use.hasParam ? use.param : -1;
    fontEntry_.charset = -1;
    fontEntry_.codePage = 0;
    fontEntry_.nameBytes.clear();
    fontEntry_.name.clear();
}

void RtfReader::setFontCharset(const WordUse& use) {
    fontEntry_.charset = use.hasParam ? use.param : -1;
}

void RtfReader::setFontCodePage(const WordUse& use) {
    fontEntry_.codePage = use.hasParam && use.param > 0 ? use.param : 0;
}

void RtfReader::setColorChannel(const WordUse& use) {
    colorEntry_.channels[size_t(use.word.value)] = qBound(0, use.param, kMaxChannel);
    colorEntry_.given = true;
}

// ---- Handlers: character formatting ----
// Each change drops the group's cached format indexes; the next text makes them anew.

void RtfReader::characterFormatChanged() {
    state_->format = -1;
    state_->dbFormat = -1;
}

void RtfReader::resetCharacterFormat(const WordUse&) {
    State& state = *state_;
    state.font = -1;
    state.size = 0;
    state.color = 0;
    state.dbFont = -1;
    state.dbSize = 0;
    state.dbBold = -1;
    state.dbItalic = -1;
    state.bold = false;
    state.italic = false;
    state.underline = false;
    state.strike = false;
    characterFormatChanged();
}

void RtfReader::setBold(const WordUse& use) {
    state_->bold = use.on();
    characterFormatChanged();
}

void RtfReader::setItalic(const WordUse& use) {
    state_->italic = use.on();
    characterFormatChanged();
}

void RtfReader::setUnderline(const WordUse& use) {
    state_->underline = use.on();
    characterFormatChanged();
}

void RtfReader::removeUnderline(const WordUse&) {
    state_->underline = false;
    characterFormatChanged();
}

void RtfReader::setStrike(const WordUse& use) {
    state_->strike = use.on();
    characterFormatChanged();
}

void RtfReader::setFontSize(const WordUse& use) {
    state_->size = use.hasParam && use.param > 0 ? qMin(use.param, kMaxHalfPoints) : 0;
    characterFormatChanged();
}

void RtfReader::setColor(const WordUse& use) {
    state_->color = use.hasParam && use.param > 0 ? use.param : 0;
    characterFormatChanged();
}

// The associated properties (\af, \afs, \ab, \ai) give the look of double-byte text when they
// follow \dbch; after \loch, \hich or \rtlch they belong to other text, which this reader shows in
// the ordinary properties.
bool RtfReader::doubleByteWordApplies() const {
    return !state_->rightToLeft && state_->runType == Dbch;
}

void RtfReader::setDoubleByteFont(const WordUse& use) {
    if (doubleByteWordApplies()) {
        state_->dbFont = use.hasParam ? use.param : -1;
        characterFormatChanged();
    }
}

void RtfReader::setDoubleByteSize(const WordUse& use) {
    if (doubleByteWordApplies()) {
        state_->dbSize = use.hasParam && use.param > 0 ? qMin(use.param, kMaxHalfPoints) : 0;
        characterFormatChanged();
    }
}

void RtfReader::setDoubleByteBold(const WordUse& use) {
    if (doubleByteWordApplies()) {
        state_->dbBold = use.on() ? 1 : 0;
        characterFormatChanged();
    }
}

void RtfReader::setDoubleByteItalic(const WordUse& use) {
    if (doubleByteWordApplies()) {
        state_->dbItalic = use.on() ? 1 : 0;
        characterFormatChanged();
    }
}

void RtfReader::setRunType(const WordUse& use) {
    state_->runType = RunType(use.word.value);
    state_->rightToLeft = false;
}

void RtfReader::setRightToLeft(const WordUse& use) {
    state_->rightToLeft = use.word.value != 0;
}

// ---- Handlers: paragraphs, tables and characters ----

void RtfReader::setAlignment(const WordUse& use) {
    state_->paragraph.align = RtfContent::Align(use.word.value);
}

void RtfReader::resetParagraph(const WordUse&) {
    state_->paragraph = RtfContent::Paragraph();
    state_->inTable = false;
    state_->listOverride = 0;
    state_->listLevel = 0;
}

void RtfReader::setIndentOrSpacing(const WordUse& use) {
    const int twips = use.hasParam ? qBound(-kMaxTwips, use.param, kMaxTwips) : 0;
    RtfContent::Paragraph& paragraph = state_->paragraph;
    switch (use.word.value) {
    case 0:
        paragraph.leftIndent = twips;
        break;
    case 1:
        paragraph.rightIndent = twips;
        break;
    case 2:
        paragraph.firstIndent = twips;
        break;
    case 3:
        paragraph.spaceBefore = qMax(twips, 0);
        break;
    default:
        paragraph.spaceAfter = qMax(twips, 0);
        break;
    }
}

void RtfReader::setInTable(const WordUse& use) {
    state_->inTable = use.on();
}

// The first row of a table counts the table as left out: only its cells' text is kept.
void RtfReader::startRow(const WordUse&) {
    if (!inTableRows_) {
        ++dropped_.tables;
        inTableRows_ = true;
    }
}

// A paragraph outside a table's cells ends the table before it.
void RtfReader::paragraphMark(const WordUse&) {
    endParagraph();
    if (!state_->inTable) {
        inTableRows_ = false;
    }
}

// A page or section break ends the line it is in; right after a paragraph mark (where writers put
// it) it adds no empty line.
void RtfReader::pageBreak(const WordUse&) {
    if (lineHasText_ || pendingTabs_ > 0) {
        endParagraph();
    }
}

void RtfReader::lineBreak(const WordUse&) {
    endLine();
}

// The tab after a cell is written only once more text follows, so the last cell of a row leaves
// none.
void RtfReader::cellEnd(const WordUse&) {
    ++pendingTabs_;
}

// In text, or (for \nestrow) in the \*\nesttableprops of a nested table in text, where the row
// end of a nested table sits.
void RtfReader::rowEnd(const WordUse&) {
    if (state_->dest == Dest::Skip &&
        !(state_->inNestTableProps && state_->resumeDest == Dest::Text)) {
        return;
    }
    endRow();
}

void RtfReader::insertCharacter(const WordUse& use) {
    writeCharacter(char32_t(use.word.value));
}

void RtfReader::setFallbackUnits(const WordUse& use) {
    state_->fallbackUnits = use.hasParam ? qBound(0, use.param, kMaxFallbackUnits) : 1;
}

// \uN: in text a character (two \u for a pair of surrogates); in the font table, a character of
// the font's name.
void RtfReader::unicodeCharacter(const WordUse& use) {
    long long code = use.param;
    if (code < 0) {
        code += kSignedUnicodeWrap;
    }
    if (state_->dest == Dest::FontTable) {
        decodeFontEntryName(); // the bytes before it first, to keep their order
        if (code >= 0x20 && code <= 0xFFFF) {
            fontEntry_.name += QChar(char16_t(code));
        }
        fallbackToSkip_ = state_->fallbackUnits;
        return;
    }
    if (code < 0) {
        code = kReplacement;
    }
    if (code <= 0xFFFF) {
        // Two units of fallback in a double-byte font: the fallback is the character's pair.
        const QChar unit{char16_t(code)};
        writeText(&unit, 1, state_->fallbackUnits >= 2 && isDoubleByteCodePage(textCodePage()));
    } else {
        writeCharacter(code <= QChar::LastValidCodePoint ? char32_t(code) : kReplacement);
    }
    fallbackToSkip_ = state_->fallbackUnits;
}

// ---- Font and colour tables ----

// The code page a font entry declares: its \cpg, else the one of its \fcharset; 0: none.
int RtfReader::fontEntryCodePage() const {
    return fontEntry_.codePage ? fontEntry_.codePage : RtfCodePage::forCharset(fontEntry_.charset);
}

// Decodes the name bytes read so far onto the entry's name. A symbol font's name, like that of a
// font without a code page, is in the document's code page.
void RtfReader::decodeFontEntryName() {
    int codePage = fontEntryCodePage();
    if (!codePage || codePage == RtfCodePage::kSymbol) {
        codePage = fallbackCodePage();
    }
    codePages_.decode(codePage, fontEntry_.nameBytes.data(), qsizetype(fontEntry_.nameBytes.size()),
                      fontEntry_.name);
    fontEntry_.nameBytes.clear();
}

void RtfReader::finishFontEntry() {
    if (fontEntry_.id < 0) {
        fontEntry_.nameBytes.clear();
        fontEntry_.name.clear();
        return;
    }
    decodeFontEntryName();
    QString name = std::move(fontEntry_.name);
    fontEntry_.name.clear();
    // Control characters have no place in a family name, nor has the semicolon that ends one in
    // the table; the writer leaves them out too, so that a name reads back as it was read.
    name.removeIf([](QChar character) {
        return character.category() == QChar::Other_Control || character == u';';
    });
    if (name.size() > kMaxFamilyLength) {
        name.truncate(kMaxFamilyLength);
    }
    name = name.trimmed();
    if (fonts_.size() >= kMaxFonts && !fonts_.count(fontEntry_.id)) {
        fontEntry_.id = -1;
        return;
    }
    Font& font = fonts_[fontEntry_.id];
    font.name = name;
    font.codePage = fontEntryCodePage();
    font.family = -1;
    // A symbol font's characters become the ones it draws, shown in the surrounding font; its
    // bytes are read as the private-use twins of that mapping.
    font.symbol = SymbolFontOf(name, fontEntry_.charset);
    if (font.symbol != SymbolFont::None) {
        font.codePage = RtfCodePage::kSymbol;
    } else if (!name.isEmpty()) {
        auto family = familyIndex_.constFind(name);
        if (family == familyIndex_.constEnd()) {
            family = familyIndex_.insert(name, int(families_.size()));
            families_.push_back(name);
        }
        font.family = family.value();
    }
    fontEntry_.id = -1;
    ++tablesVersion_;
}

void RtfReader::finishColorEntry() {
    if (colors_.size() < kMaxColors) {
        const auto& channels = colorEntry_.channels;
        colors_.push_back(colorEntry_.given
                              ? (static_cast<long long>(channels[ColorEntry::Red]) << 16 |
                                 channels[ColorEntry::Green] << 8 | channels[ColorEntry::Blue])
                              : -1LL);
    }
    colorEntry_ = ColorEntry();
    ++tablesVersion_;
}

// ---- Code pages ----
// Text bytes are in the code page of their font (for double-byte text, of its \af font), else of
// the document.

int RtfReader::fallbackCodePage() const {
    return ansiCodePage_ ? ansiCodePage_ : kDefaultCodePage;
}

int RtfReader::fontCodePage(int font) const {
    if (font < 0) {
        font = defaultFont_;
    }
    if (font >= 0) {
        const auto found = fonts_.find(font);
        if (found != fonts_.end() && found->second.codePage) {
            return found->second.codePage;
        }
    }
    return 0;
}

int RtfReader::textCodePage() const {
    int codePage = 0;
    if (state_->runType == Dbch && state_->dbFont >= 0) {
        codePage = fontCodePage(state_->dbFont);
    }
    if (!codePage) {
        codePage = fontCodePage(state_->font);
    }
    if (!codePage) {
        codePage = fallbackCodePage();
    }
    return codePage;
}

void RtfReader::queueByte(char byte) {
    if (queuedBytes_.empty()) {
        queuedCodePage_ = textCodePage();
    }
    queuedBytes_.push_back(byte);
}

void RtfReader::queueBytes(const char* data, size_t size) {
    if (queuedBytes_.empty()) {
        queuedCodePage_ = textCodePage();
    }
    queuedBytes_.append(data, size);
}

void RtfReader::decodeQueuedBytes() {
    if (queuedBytes_.empty()) {
        return;
    }
    decoded_.clear();
    codePages_.decode(queuedCodePage_, queuedBytes_.data(), qsizetype(queuedBytes_.size()),
                      decoded_);
    queuedBytes_.clear();
    writeText(decoded_.constData(), decoded_.size(), isDoubleByteCodePage(queuedCodePage_));
}

// ---- Character formats ----
// Text takes one of a few formats over and over: each distinct look gets one index, found through
// a small direct-mapped cache, then a hash; a group caches its own two (ordinary and double-byte)
// until its properties or the tables change.

size_t RtfReader::FormatKeyHash::operator()(const FormatKey& key) const {
    // Mixing constants of a 64-bit finaliser: the few bits that differ spread over the whole.
    constexpr unsigned long long kFirstMix = 0xBF58476D1CE4E5B9ULL;
    constexpr unsigned long long kSecondMix = 0x94D049BB133111EBULL;
    unsigned long long hash = (unsigned long long)(unsigned(key.family)) << 32 | unsigned(key.size);
    hash = (hash ^ (hash >> 29)) * kFirstMix;
    hash ^= ((unsigned long long)key.color << 8 | key.flags) * kSecondMix;
    return size_t(hash ^ (hash >> 31));
}

int RtfReader::formatIndexFor(int font, int size, bool bold, bool italic) {
    const State& state = *state_;
    if (font < 0) {
        font = defaultFont_;
    }
    int family = -1;
    if (font >= 0) {
        const auto found = fonts_.find(font);
        if (found != fonts_.end()) {
            family = found->second.family;
        }
    }
    unsigned color = 0;
    if (state.color >= 0 && size_t(state.color) < colors_.size() &&
        colors_[size_t(state.color)] >= 0) {
        color = unsigned(colors_[size_t(state.color)]) + 1;
    }
    const unsigned flags = (bold ? BoldFlag : 0u) | (italic ? ItalicFlag : 0u) |
                           (state.underline ? UnderlineFlag : 0u) |
                           (state.strike ? StrikeFlag : 0u);
    const FormatKey key{family, size, color, flags};
    RecentFormat& recent = recentFormats_[FormatKeyHash()(key) % kRecentFormats];
    if (recent.index >= 0 && recent.key == key) {
        return recent.index;
    }
    const auto known = formatIndex_.find(key);
    if (known != formatIndex_.end()) {
        recent = {key, known->second};
        return known->second;
    }
    QTextCharFormat format;
    if (family >= 0) {
        format.setFontFamilies(QStringList{families_[size_t(family)]});
    }
    if (size > 0) {
        format.setFontPointSize(size / 2.0);
    }
    if (bold) {
        format.setFontWeight(QFont::Bold);
    }
    if (italic) {
        format.setFontItalic(true);
    }
    if (state.underline) {
        format.setFontUnderline(true);
    }
    if (state.strike) {
        format.setFontStrikeOut(true);
    }
    if (color) {
        format.setForeground(QColor(QRgb(color - 1)));
    }
    const int index = formatsBefore_ + int(out_.formats.size());
    out_.formats.push_back(format);
    formatIndex_.emplace(key, index);
    recent = {key, index};
    return index;
}

void RtfReader::updateFormats() {
    State& state = *state_;
    if (state.tablesVersion != tablesVersion_) {
        state.tablesVersion = tablesVersion_;
        state.format = -1;
        state.dbFormat = -1;
    }
    if (state.format < 0) {
        state.format = formatIndexFor(state.font, state.size, state.bold, state.italic);
        const auto font = fonts_.find(state.font >= 0 ? state.font : defaultFont_);
        state.symbol = font != fonts_.end() ? font->second.symbol : SymbolFont::None;
    }
    if (state.dbFormat < 0) {
        const bool noDoubleByteProperties =
            state.dbFont < 0 && state.dbSize == 0 && state.dbBold < 0 && state.dbItalic < 0;
        if (noDoubleByteProperties) {
            state.dbFormat = state.format;
        } else {
            state.dbFormat =
                formatIndexFor(state.dbFont >= 0 ? state.dbFont : state.font,
                               state.dbSize ? state.dbSize : state.size,
                               state.dbBold >= 0 ? state.dbBold > 0 : state.bold,
                               state.dbItalic >= 0 ? state.dbItalic > 0 : state.italic);
        }
    }
}

// ---- Text output ----
// Characters go into the current line as runs of one format; a line is a block.

inline void RtfReader::append(char16_t unit, int format) {
    if (format != runFormat_ || out_.runs.size() == size_t(blockFirstRun_)) {
        out_.runs.push_back({int(out_.text.size()), 0, format});
        runFormat_ = format;
    }
    out_.text.append(QChar(unit));
    ++out_.runs.back().length;
    lineHasText_ = true;
}

void RtfReader::appendRun(const QChar* text, qsizetype length, int format) {
    if (format != runFormat_ || out_.runs.size() == size_t(blockFirstRun_)) {
        out_.runs.push_back({int(out_.text.size()), 0, format});
        runFormat_ = format;
    }
    out_.text.append(text, length);
    out_.runs.back().length += int(length);
    lineHasText_ = true;
}

void RtfReader::writeCharacter(char32_t character) {
    decodeQueuedBytes();
    if (QChar::requiresSurrogates(character)) {
        const QChar pair[2] = {QChar(QChar::highSurrogate(character)),
                               QChar(QChar::lowSurrogate(character))};
        writeText(pair, 2);
    } else {
        const QChar unit{char16_t(character)};
        writeText(&unit, 1);
    }
}

// Writes decoded text: control characters are dropped (tabs kept), U+2028 and U+2029 end the
// line, broken surrogates and non-characters become U+FFFD; East Asian characters take the
// double-byte format, and so does every character that came as a double-byte pair (①, ※, Greek
// and Cyrillic of code page 932 among them).
void RtfReader::writeText(const QChar* text, qsizetype length, bool fromPairs) {
    if (state_->dest != Dest::Text || length <= 0) {
        return;
    }
    if (textBefore_ + out_.text.size() >= kMaxTextLength) {
        return; // a QString cannot grow further
    }
    updateFormats();
    const int normal = state_->format;
    const int doubleByte = state_->dbFormat;
    for (; pendingTabs_ > 0; --pendingTabs_) {
        append(u'\t', normal);
    }
    if (!lineHasText_ && !labelGiven_ && (state_->listOverride > 0 || pnBullet_) &&
        out_.blocks.size() == size_t(paragraphFirstBlock_)) {
        writeListLabel();
    }
    if (state_->symbol != SymbolFont::None || state_->inListLabel) {
        symbolText_.clear();
        for (qsizetype i = 0; i < length; ++i) {
            const char32_t drawn = state_->symbol != SymbolFont::None
                                       ? SymbolFontCharacter(state_->symbol, text[i].unicode())
                                       : 0;
            if (drawn) {
                symbolText_.append(QChar::fromUcs4(drawn));
            } else if (state_->inListLabel && unfitForLabel(text[i].unicode())) {
                symbolText_.append(QChar(kBullet));
            } else {
                symbolText_.append(text[i]);
            }
        }
        text = symbolText_.constData();
        length = symbolText_.size();
    }
    for (qsizetype i = 0; i < length; ++i) {
        if (!pendingHigh_ && normal == doubleByte) {
            // The common case: a stretch of ordinary characters in one format, appended at once.
            qsizetype stretchEnd = i;
            while (stretchEnd < length && isOrdinary(text[stretchEnd].unicode())) {
                ++stretchEnd;
            }
            if (stretchEnd > i) {
                appendRun(text + i, stretchEnd - i, normal);
                i = stretchEnd - 1;
                continue;
            }
        }
        const char16_t unit = text[i].unicode();
        if (pendingHigh_) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (QChar::isLowSurrogate(unit)) {
                const int format = isEastAsian(high) ? doubleByte : normal;
                append(high, format);
                append(unit, format);
                continue;
            }
            append(kReplacement, normal);
        }
        if (isControl(unit)) {
            if (unit == u'\t') {
                append(unit, normal);
            }
            continue; // other control characters (and CR/LF given as \'0d\'0a) are dropped
        }
        if (QChar::isHighSurrogate(unit)) {
            pendingHigh_ = unit;
            continue;
        }
        if (QChar::isLowSurrogate(unit)) {
            append(kReplacement, normal);
            continue;
        }
        if (unit == kLineSeparator || unit == kParagraphSeparator) {
            endLine();
            continue;
        }
        if (isFrameOrNonCharacter(unit)) {
            append(kReplacement, normal);
            continue;
        }
        const bool pair = fromPairs && unit >= 0x80 && !isHalfWidthKatakana(unit);
        append(unit, (normal != doubleByte && (pair || isEastAsian(unit))) ? doubleByte : normal);
    }
}

// ---- Lines, paragraphs and rows ----
// A line ends at \line, at U+2028 and at the paragraph mark; the paragraph's alignment, known
// only at its mark, goes to all its lines then. Whole paragraphs are handed to the sink.

void RtfReader::endLine() {
    if (pendingHigh_) {
        pendingHigh_ = 0;
        updateFormats();
        append(kReplacement, state_->format);
    }
    updateFormats();
    if (blocksBefore_ + out_.blocks.size() >= kMaxBlocks) {
        return;
    }
    out_.blocks.push_back({blockFirstRun_, int(out_.runs.size()), int(out_.text.size()),
                           state_->format, RtfContent::Paragraph()});
    out_.text.append(QChar::ParagraphSeparator);
    blockFirstRun_ = int(out_.runs.size());
    runFormat_ = -1;
    lineHasText_ = false;
}

void RtfReader::endParagraph() {
    pendingTabs_ = 0; // cells of an unfinished row: their separators are not kept at a line end
    endLine();
    const size_t first = size_t(paragraphFirstBlock_);
    const size_t end = out_.blocks.size();
    for (size_t block = first; block < end; ++block) {
        RtfContent::Paragraph& paragraph = out_.blocks[block].paragraph;
        paragraph = state_->paragraph;
        if (block != first) {
            paragraph.firstIndent = 0;
            paragraph.spaceBefore = 0;
        }
        if (block + 1 != end) {
            paragraph.spaceAfter = 0;
        }
    }
    paragraphFirstBlock_ = int(out_.blocks.size());
    labelGiven_ = false;
    pnBullet_ = false;
    if (sink_ && out_.runs.size() + out_.blocks.size() >= nextPieceSize_) {
        handOver();
    }
}

void RtfReader::handOver() {
    nextPieceSize_ = std::min(nextPieceSize_ * 2, pieceSize_);
    textBefore_ += out_.text.size();
    blocksBefore_ += out_.blocks.size();
    formatsBefore_ += int(out_.formats.size());
    sink_(std::move(out_));
    out_ = RtfContent();
    blockFirstRun_ = 0;
    paragraphFirstBlock_ = 0;
}

void RtfReader::endRow() {
    decodeQueuedBytes();
    // The separators between the cells are kept; the one after the last cell is not.
    if (pendingTabs_ > 1) {
        pendingTabs_ -= 1;
        updateFormats();
        for (; pendingTabs_ > 0; --pendingTabs_) {
            append(u'\t', state_->format);
        }
    }
    pendingTabs_ = 0;
    if (lineHasText_ || out_.runs.size() > size_t(blockFirstRun_)) {
        endParagraph();
    }
}

// The end of the file: what is still open (an unbalanced file) ends its paragraph; a file without
// any text still gets its one empty line.
void RtfReader::finish() {
    decodeQueuedBytes();
    if (lineHasText_ || pendingHigh_ || (blocksBefore_ == 0 && out_.blocks.empty())) {
        pendingTabs_ = 0;
        if (pendingHigh_) {
            updateFormats();
            append(kReplacement, state_->format);
            pendingHigh_ = 0;
        }
        endParagraph();
    }
}
