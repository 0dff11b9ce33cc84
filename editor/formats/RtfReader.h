#pragma once
// Reads RTF into an RtfContent in one pass over the tokens, with an explicit stack of group states
// (no recursion; nesting deeper than kMaxDepth is read in the deepest state).
//
// Given a sink, the reader hands its content over in pieces while it reads: at the end of a
// paragraph, once the piece holds `pieceSize` runs and lines, the piece goes to the sink and `out`
// starts afresh; what is left at the end stays in `out`. Each piece holds only the formats first
// used in it, and format indexes count over all pieces, so the pieces' formats appended in order
// make the whole table.
#include "editor/formats/RtfCodePage.h"
#include "editor/formats/RtfContent.h"
#include "editor/formats/RtfTokenizer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RtfReader {
public:
    static constexpr int kMaxDepth = 4096;
    static constexpr size_t kPieceSize = 4096;
    using PieceSink = std::function<void(RtfContent&& piece)>;

    explicit RtfReader(RtfContent& out, PieceSink sink = {}, size_t pieceSize = kPieceSize)
        : out_(out)
        , sink_(std::move(sink))
        , pieceSize_(pieceSize) {}
    // false (with a reason) when the bytes are not RTF; otherwise reads what is there.
    bool read(const QByteArray& rtf, QString* error);

private:
    enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable };
    enum RunType : unsigned char { Loch, Hich, Dbch };

    struct State {
        // Character properties.
        int font = -1;   // \f id; -1: the \deff font
        int size = 0;    // half points; 0: none given
        int color = 0;   // \cf index; 0: automatic unless the table defines entry 0
        int dbFont = -1; // associated properties for double-byte text (\dbch\af, \afs, \ab, \ai)
        int dbSize = 0;
        signed char dbBold = -1;
        signed char dbItalic = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        // Paragraph properties.
        RtfContent::Align align = RtfContent::Left;
        // Reading.
        Dest dest = Dest::Text;
        Dest resumeDest = Dest::Text; // what \ud (in \upr) or \result (in \object) returns to
        RunType runType = Loch;
        bool rtl = false;
        bool upr = false; // this group is \upr: its subgroups are skipped except \*\ud
        bool uprChild = false;
        bool object = false;    // inside \object: \result shows
        bool nestProps = false; // inside \*\nesttableprops: \nestrow ends the row
        bool starred = false;   // \* seen, waiting for the destination word
        int uc = 1;
        int format = -1;            // cached format index for ordinary text, -1 when to compute
        int dbFormat = -1;          // cached format index for double-byte text
        unsigned tablesVersion = 0; // the font and colour tables the cached indexes were made with
    };

    struct Font {
        QString name;
        int codePage = 0; // 0: none of its own
        int family = -1;  // index into families_
    };

    struct FormatKey {
        int family;
        int size;
        unsigned color; // 0 none, else rgb + 1
        unsigned flags;
        bool operator==(const FormatKey& o) const {
            return family == o.family && size == o.size && color == o.color && flags == o.flags;
        }
    };
    struct FormatKeyHash {
        size_t operator()(const FormatKey& k) const {
            unsigned long long h =
                (unsigned long long)(unsigned(k.family)) << 32 | unsigned(k.size);
            h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
            h ^= ((unsigned long long)k.color << 8 | k.flags) * 0x94D049BB133111EBULL;
            return size_t(h ^ (h >> 31));
        }
    };

    void groupStart();
    bool groupEnd(); // false when the outermost group closed
    void word(const RtfTokenizer::Token& t, RtfTokenizer& tokens);
    void textWord(std::string_view w, bool hasParam, int param, RtfTokenizer& tokens);
    void skipWord(std::string_view w, bool hasParam, int param, RtfTokenizer& tokens);
    void fontWord(std::string_view w, bool hasParam, int param);
    void colorWord(std::string_view w, int param);
    void textBytes(const char* data, size_t size);
    void symbol(int c);

    // Text output.
    void addByte(char b);
    void addBytes(const char* data, size_t size);
    void flushBytes();
    void emitText(const QChar* s, qsizetype n);
    void emitChar(char32_t c);
    void put(char16_t u, int format);
    void putRun(const QChar* s, qsizetype n, int format);
    void endLine();
    void endParagraph();
    void endRow();
    int textCodePage() const;
    int fontCodePage(int font) const;
    void ensureFormats();
    int formatFor(int font, int size, bool bold, bool italic);
    void finish();
    void handOver();

    // Font and colour tables.
    void commitFont();
    void commitColor();

    RtfContent& out_;
    PieceSink sink_;
    size_t pieceSize_;
    qsizetype textBefore_ = 0; // what earlier pieces held
    size_t blocksBefore_ = 0;
    int formatsBefore_ = 0;
    std::vector<State> stack_;
    State* st_ = nullptr;
    int overflowDepth_ = 0;
    unsigned tablesVersion_ = 0; // grows with every change of the font table, colours or \deff

    int ansiCodePage_ = 0;
    int deff_ = -1;
    std::unordered_map<int, Font> fonts_;
    std::vector<QString> families_;
    QHash<QString, int> familyIndex_;
    std::vector<long long> colors_; // -1: automatic
    std::unordered_map<FormatKey, int, FormatKeyHash> formatIndex_;
    struct RecentFormat {
        FormatKey key{-1, 0, 0, 0};
        int index = -1;
    };
    RecentFormat recentFormats_[64]; // a small direct-mapped cache in front of formatIndex_

    // Font table entry being read.
    int fontId_ = -1;
    int fontCharset_ = -1;
    int fontCpg_ = 0;
    std::string fontBytes_;
    QString fontName_;
    // Colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    RtfCodePage codePages_;
    std::string bytes_;
    int bytesCodePage_ = 0;
    QString scratch_;
    int skip_ = 0;             // \uc fallback units still to skip
    char16_t pendingHigh_ = 0; // high surrogate waiting for its low half
    int pendingTabs_ = 0;      // \cell seen, tab not yet written
    int runFormat_ = -1;       // format of the open run, -1: none open in this block
    int blockFirstRun_ = 0;
    int paragraphFirstBlock_ = 0;
    bool lineHasText_ = false;
    long long tokenIndex_ = 0;
    long long groupTokenIndex_ = -10;
};
