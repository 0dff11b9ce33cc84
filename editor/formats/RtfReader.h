#pragma once
// Reads RTF into an RtfContent in one pass over the tokens, with an explicit stack of group states
// (no recursion; nesting deeper than kMaxDepth is read in the deepest state).
//
// Given a sink, the reader hands its content over in pieces while it reads: at the end of a
// paragraph, once the piece holds enough runs and lines, the piece goes to the sink and `out`
// starts afresh; what is left at the end stays in `out`. The first piece is small, so that the
// taker can start at once, and each one after is twice the one before, up to `pieceSize`. Each
// piece holds only the formats first used in it, and format indexes count over all pieces, so the
// pieces' formats appended in order make the whole table.
#include "editor/formats/Rtf.h"
#include "editor/formats/RtfCodePage.h"
#include "editor/formats/RtfContent.h"
#include "editor/formats/RtfTokenizer.h"
#include "editor/formats/SymbolFont.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RtfReader {
public:
    static constexpr int kMaxDepth = 4096;
    static constexpr size_t kPieceSize = 4096;
    static constexpr size_t kFirstPieceSize = 128;
    using PieceSink = std::function<void(RtfContent&& piece)>;

    explicit RtfReader(RtfContent& out, PieceSink sink = {}, size_t pieceSize = kPieceSize)
        : out_(out)
        , sink_(std::move(sink))
        , pieceSize_(pieceSize)
        , nextPieceSize_(std::min(kFirstPieceSize, pieceSize)) {}
    // false (with a reason) when the bytes are not RTF; otherwise reads what is there.
    bool read(const QByteArray& rtf, QString* error);
    // What the document left out, counted while reading.
    const RtfDropped& dropped() const { return dropped_; }
    // Called from the sink: the reading ends after this piece, as if the file ended there.
    void stop() { stopped_ = true; }

private:
    // Where the content of the current group goes.
    enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable, ListTable };
    // The character set \loch, \hich or \dbch announces for the text that follows; double-byte
    // text takes the associated properties (\af, \afs, \ab, \ai).
    enum RunType : unsigned char { Loch, Hich, Dbch };

    struct State {
        // Character properties.
        int font = -1;   // \f id; -1: the \deff font
        int size = 0;    // half points; 0: none given
        int color = 0;   // \cf index; 0: automatic unless the table defines entry 0
        int dbFont = -1; // associated properties for double-byte text (\dbch\af, \afs, \ab, \ai)
        int dbSize = 0;
        signed char dbBold = -1; // -1: as \b says
        signed char dbItalic = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        // Paragraph properties.
        RtfContent::Paragraph paragraph;
        bool inTable = false; // \intbl: a paragraph of a table's cell
        int listOverride = 0; // \ls: the paragraph is an item of this list; 0: none
        int listLevel = 0;    // \ilvl
        // Reading.
        Dest dest = Dest::Text;
        Dest resumeDest = Dest::Text; // what \ud (in \upr) or \result (in \object) returns to
        RunType runType = Loch;
        bool rightToLeft = false;      // \rtlch: associated properties then belong to other text
        bool isUpr = false;            // this group is \upr: its subgroups are skipped but \*\ud
        bool childOfUpr = false;       // this group sits directly in an \upr group
        bool inObject = false;         // inside \object: \result shows
        bool inNestTableProps = false; // inside \*\nesttableprops: \nestrow ends the row
        bool withinObject = false;     // anywhere inside \object: its pictures are the object's
        bool inListLabel = false;      // inside \listtext or \pntext: the label of a list item
        bool inPn = false;             // inside \pn: the old-style list properties
        bool inListOverrides = false;  // inside \listoverridetable, not \listtable
        bool starred = false;          // \* seen, waiting for the destination word
        int fallbackUnits = 1;         // \uc: units of fallback after each \uN
        int format = -1;               // cached format index for ordinary text, -1 when to compute
        int dbFormat = -1;             // cached format index for double-byte text
        SymbolFont symbol = SymbolFont::None; // the font of ordinary text, when it is a symbol one
        unsigned tablesVersion = 0; // the font and colour tables the cached indexes were made with
    };

    struct Font {
        QString name;
        int codePage = 0; // 0: none of its own
        int family = -1;  // index into families_; a symbol font has none of its own
        SymbolFont symbol = SymbolFont::None;
    };

    // The font table entry being read: its name arrives as bytes in the font's own code page.
    struct FontEntry {
        int id = -1; // -1: no entry open (its \f not seen yet)
        int charset = -1;
        int codePage = 0;
        std::string nameBytes; // not yet decoded
        QString name;          // decoded so far
    };

    // The colour table entry being read.
    struct ColorEntry {
        enum Channel { Red, Green, Blue };
        std::array<int, 3> channels{};
        bool given = false; // false: the entry is empty, the automatic colour
    };

    enum FormatFlag : unsigned { BoldFlag = 1, ItalicFlag = 2, UnderlineFlag = 4, StrikeFlag = 8 };
    struct FormatKey {
        int family;
        int size;
        unsigned color; // 0 none, else rgb + 1
        unsigned flags; // FormatFlag bits
        bool operator==(const FormatKey& other) const {
            return family == other.family && size == other.size && color == other.color &&
                   flags == other.flags;
        }
    };
    struct FormatKeyHash {
        size_t operator()(const FormatKey& key) const;
    };
    struct RecentFormat {
        FormatKey key{-1, 0, 0, 0};
        int index = -1;
    };
    // A power of two, so a slot is a mask of the hash; room for the looks a document mixes often.
    static constexpr size_t kRecentFormats = 64;

    // Control words: each one the reader knows has a line in the table in RtfReader.cpp, naming
    // the handler below that carries it out.
    struct ControlWord;
    struct ControlWords;
    struct WordUse;
    using WordHandler = void (RtfReader::*)(const WordUse& use);
    // The word's line in the table, or nullptr; the second looks only among the words that act in
    // a skipped group.
    static const ControlWord* findControlWord(std::string_view name);
    static const ControlWord* findSkippedGroupWord(std::string_view name);

    // Tokens.
    void groupStart();
    bool groupEnd(); // false when the outermost group closed
    void hexByte(int byte, RtfTokenizer& tokens);
    void badHex();
    void textBytes(const char* data, size_t size);
    void symbol(int character);
    void word(const RtfTokenizer::Token& token, RtfTokenizer& tokens);
    void starredWord(const ControlWord* known, const RtfTokenizer::Token& token,
                     RtfTokenizer& tokens);
    void textWord(const ControlWord* known, const RtfTokenizer::Token& token, RtfTokenizer& tokens);
    void carryOut(const ControlWord& word, const RtfTokenizer::Token& token, RtfTokenizer& tokens);

    // Control word handlers: destinations.
    void startFontTable(const WordUse& use);
    void startColorTable(const WordUse& use);
    void skipGroup(const WordUse& use);
    void startObject(const WordUse& use);
    void showObjectResult(const WordUse& use);
    void startUpr(const WordUse& use);
    void readUnicodeVersion(const WordUse& use);
    void startNestTableProps(const WordUse& use);
    void skipBinary(const WordUse& use);
    void skipPicture(const WordUse& use);
    void skipCounted(const WordUse& use);
    void countField(const WordUse& use);
    void startListLabel(const WordUse& use);
    void startPn(const WordUse& use);
    void setPnBullet(const WordUse& use);
    void startListTable(const WordUse& use);
    void startList(const WordUse& use);
    void addListLevel(const WordUse& use);
    void setLevelNumbering(const WordUse& use);
    void setListId(const WordUse& use);
    void setListOverride(const WordUse& use);
    void setListLevel(const WordUse& use);
    // Document.
    void setAnsi(const WordUse& use);
    void setCharacterSet(const WordUse& use);
    void setAnsiCodePage(const WordUse& use);
    void setDefaultFont(const WordUse& use);
    // Font and colour table entries.
    void selectFont(const WordUse& use);
    void setFontCharset(const WordUse& use);
    void setFontCodePage(const WordUse& use);
    void setColorChannel(const WordUse& use);
    // Character formatting.
    void resetCharacterFormat(const WordUse& use);
    void setBold(const WordUse& use);
    void setItalic(const WordUse& use);
    void setUnderline(const WordUse& use);
    void removeUnderline(const WordUse& use);
    void setStrike(const WordUse& use);
    void setFontSize(const WordUse& use);
    void setColor(const WordUse& use);
    void setDoubleByteFont(const WordUse& use);
    void setDoubleByteSize(const WordUse& use);
    void setDoubleByteBold(const WordUse& use);
    void setDoubleByteItalic(const WordUse& use);
    void setRunType(const WordUse& use);
    void setRightToLeft(const WordUse& use);
    // Paragraphs and characters.
    void setAlignment(const WordUse& use);
    void resetParagraph(const WordUse& use);
    void setIndentOrSpacing(const WordUse& use);
    void setInTable(const WordUse& use);
    void startRow(const WordUse& use);
    void paragraphMark(const WordUse& use);
    void pageBreak(const WordUse& use);
    void lineBreak(const WordUse& use);
    void cellEnd(const WordUse& use);
    void rowEnd(const WordUse& use);
    void insertCharacter(const WordUse& use);
    void setFallbackUnits(const WordUse& use);
    void unicodeCharacter(const WordUse& use);

    bool doubleByteWordApplies() const;
    void characterFormatChanged();

    // Text output.
    void queueByte(char byte);
    void queueBytes(const char* data, size_t size);
    void decodeQueuedBytes();
    void writeText(const QChar* text, qsizetype length, bool fromPairs = false);
    void writeListLabel();
    void writeCharacter(char32_t character);
    void append(char16_t unit, int format);
    void appendRun(const QChar* text, qsizetype length, int format);
    void endLine();
    void endParagraph();
    void endRow();
    int textCodePage() const;
    int fontCodePage(int font) const;
    int fallbackCodePage() const;
    void updateFormats();
    int formatIndexFor(int font, int size, bool bold, bool italic);
    void finish();
    void handOver();

    // Font and colour tables.
    int fontEntryCodePage() const;
    void decodeFontEntryName();
    void finishFontEntry();
    void finishColorEntry();

    RtfContent& out_;
    PieceSink sink_;
    size_t pieceSize_;
    size_t nextPieceSize_;     // the runs and lines the piece being read is handed over at
    qsizetype textBefore_ = 0; // what earlier pieces held
    size_t blocksBefore_ = 0;
    int formatsBefore_ = 0;
    std::vector<State> stack_;
    State* state_ = nullptr;     // the innermost group's state, stack_.back()
    int overflowDepth_ = 0;      // groups open beyond kMaxDepth
    unsigned tablesVersion_ = 0; // grows with every change of the font table, colours or \deff

    int ansiCodePage_ = 0; // 0: none given
    int defaultFont_ = -1; // \deff
    std::unordered_map<int, Font> fonts_;
    std::vector<QString> families_;
    QHash<QString, int> familyIndex_;
    std::vector<long long> colors_; // rgb; -1: automatic
    std::unordered_map<FormatKey, int, FormatKeyHash> formatIndex_;
    RecentFormat recentFormats_[kRecentFormats]; // a small direct-mapped cache in front of it

    FontEntry fontEntry_;
    ColorEntry colorEntry_;

    RtfDropped dropped_;
    bool inTableRows_ = false; // the last paragraph was a table's: a further row is the same table
    // Lists: the numbering of each level of each \listid (\levelnfc), which list each \ls names,
    // and the numbers given so far, for items that carry no \listtext label of their own.
    std::unordered_map<int, std::vector<int>> listLevels_;
    std::vector<int> readingLevels_;
    std::unordered_map<int, int> listOverrides_;
    int overrideListId_ = 0;
    std::map<std::pair<int, int>, int> listNumbers_;
    bool labelGiven_ = false; // this paragraph's label has been written (or read from the file)
    bool pnBullet_ = false;   // this paragraph's \pn asks for a bullet
    QString symbolText_;      // text of a symbol font, in the characters it draws

    RtfCodePage codePages_;
    std::string queuedBytes_; // \'hh and text bytes not yet decoded
    int queuedCodePage_ = 0;  // the code page they are in
    QString decoded_;
    int fallbackToSkip_ = 0;   // \uc fallback units still to skip
    char16_t pendingHigh_ = 0; // high surrogate waiting for its low half
    int pendingTabs_ = 0;      // \cell seen, tab not yet written
    int runFormat_ = -1;       // format of the open run, -1: none open in this block
    int blockFirstRun_ = 0;
    int paragraphFirstBlock_ = 0;
    bool lineHasText_ = false;
    bool stopped_ = false;
    long long tokenIndex_ = 0;
    long long groupTokenIndex_ = -2; // the token that opened the innermost group; -2: none yet
};
