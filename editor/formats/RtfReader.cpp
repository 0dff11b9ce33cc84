#include "editor/formats/RtfReader.h"

#include <QColor>
#include <QFont>

namespace {

enum class Kw : unsigned char {
    None,
    // Destinations.
    FontTable,
    ColorTable,
    SkipDest,
    Object,
    Result,
    Upr,
    Ud,
    NestTableProps,
    Rtf,
    // Document.
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    // Font and colour table entries.
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    // Character formatting.
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    StrikeD,
    Fs,
    Cf,
    V,
    Af,
    Afs,
    Ab,
    Ai,
    Loch,
    Hich,
    Dbch,
    RtlCh,
    LtrCh,
    // Paragraphs.
    Pard,
    Ql,
    Qr,
    Qc,
    Qj,
    Par,
    Break,
    Line,
    Cell,
    Row,
    // Characters.
    Tab,
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    Qmspace,
    Zwj,
    Zwnj,
    LtrMark,
    RtlMark,
    // Unicode and binary.
    Uc,
    U,
    Bin,
};

const std::unordered_map<std::string_view, Kw>& keywords() {
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> t;
        t.reserve(256);
        t["fonttbl"] = Kw::FontTable;
        t["colortbl"] = Kw::ColorTable;
        // Destinations whose contents are not text.
        for (const char* w : {"stylesheet",
                              "info",
                              "pict",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "fldinst",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "rsidtbl",
                              "generator",
                              "themedata",
                              "colorschememapping",
                              "datastore",
                              "latentstyles",
                              "xmlnstbl",
                              "filetbl",
                              "pgdsctbl",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "atndate",
                              "atnicn",
                              "atnref",
                              "atrfstart",
                              "atrfend",
                              "bkmkstart",
                              "bkmkend",
                              "comment",
                              "shp",
                              "shpinst",
                              "shprslt",
                              "shppict",
                              "nonshppict",
                              "do",
                              "xe",
                              "tc",
                              "txe",
                              "rxe",
                              "template",
                              "docvar",
                              "userprops",
                              "falt",
                              "panose",
                              "fname",
                              "title",
                              "subject",
                              "author",
                              "operator",
                              "keywords",
                              "doccomm",
                              "company",
                              "manager",
                              "category",
                              "hlinkbase",
                              "objdata",
                              "objclass",
                              "objname",
                              "fontemb",
                              "fontfile",
                              "mmathPr",
                              "ftnsep",
                              "ftnsepc",
                              "ftncn",
                              "aftnsep",
                              "aftnsepc",
                              "aftncn",
                              "blipuid",
                              "picprop",
                              "sp",
                              "sn",
                              "sv",
                              "private",
                              "htmltag",
                              "mhtmltag",
                              "formfield",
                              "datafield",
                              "pn",
                              "pntxta",
                              "pntxtb",
                              "nonesttables",
                              "listpicture",
                              "pgptbl",
                              "protusertbl",
                              "passwordhash",
                              "wgrffmtfilter",
                              "fchars",
                              "lchars",
                              "bkmkcoll",
                              "macpict",
                              "wmetafile",
                              "dibitmap",
                              "buptim",
                              "creatim",
                              "printim",
                              "revtim",
                              "doccomm",
                              "oleclsid",
                              "listname",
                              "leveltext",
                              "levelnumbers",
                              "gridtbl",
                              "mmath",
                              "oldcprops",
                              "oldpprops",
                              "oldsprops",
                              "oldtprops",
                              "ts",
                              "xmlopen",
                              "xmlclose",
                              "xmlattrname",
                              "xmlattrvalue",
                              "factoidname",
                              "svb"})
            t[w] = Kw::SkipDest;
        t["object"] = Kw::Object;
        t["result"] = Kw::Result;
        t["upr"] = Kw::Upr;
        t["ud"] = Kw::Ud;
        t["nesttableprops"] = Kw::NestTableProps;
        t["rtf"] = Kw::Rtf;
        t["ansi"] = Kw::Ansi;
        t["mac"] = Kw::Mac;
        t["pc"] = Kw::Pc;
        t["pca"] = Kw::Pca;
        t["ansicpg"] = Kw::AnsiCpg;
        t["deff"] = Kw::Deff;
        t["f"] = Kw::F;
        t["fcharset"] = Kw::FCharset;
        t["cpg"] = Kw::Cpg;
        t["red"] = Kw::Red;
        t["green"] = Kw::Green;
        t["blue"] = Kw::Blue;
        t["plain"] = Kw::Plain;
        t["b"] = Kw::B;
        t["i"] = Kw::I;
        for (const char* w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhair",
                              "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                              "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[w] = Kw::Ul;
        t["ulnone"] = Kw::UlNone;
        t["strike"] = Kw::Strike;
        t["striked"] = Kw::StrikeD;
        t["fs"] = Kw::Fs;
        t["cf"] = Kw::Cf;
        t["v"] = Kw::V;
        t["af"] = Kw::Af;
        t["afs"] = Kw::Afs;
        t["ab"] = Kw::Ab;
        t["ai"] = Kw::Ai;
        t["loch"] = Kw::Loch;
        t["hich"] = Kw::Hich;
        t["dbch"] = Kw::Dbch;
        t["rtlch"] = Kw::RtlCh;
        t["ltrch"] = Kw::LtrCh;
        t["pard"] = Kw::Pard;
        t["ql"] = Kw::Ql;
        t["qr"] = Kw::Qr;
        t["qc"] = Kw::Qc;
        t["qj"] = Kw::Qj;
        t["qd"] = Kw::Qj;
        t["par"] = Kw::Par;
        t["sect"] = Kw::Break;
        t["page"] = Kw::Break;
        t["line"] = Kw::Line;
        t["cell"] = Kw::Cell;
        t["nestcell"] = Kw::Cell;
        t["row"] = Kw::Row;
        t["nestrow"] = Kw::Row;
        t["tab"] = Kw::Tab;
        t["emdash"] = Kw::Emdash;
        t["endash"] = Kw::Endash;
        t["bullet"] = Kw::Bullet;
        t["lquote"] = Kw::Lquote;
        t["rquote"] = Kw::Rquote;
        t["ldblquote"] = Kw::Ldblquote;
        t["rdblquote"] = Kw::Rdblquote;
        t["emspace"] = Kw::Emspace;
        t["enspace"] = Kw::Enspace;
        t["qmspace"] = Kw::Qmspace;
        t["zwj"] = Kw::Zwj;
        t["zwnj"] = Kw::Zwnj;
        t["ltrmark"] = Kw::LtrMark;
        t["rtlmark"] = Kw::RtlMark;
        t["uc"] = Kw::Uc;
        t["u"] = Kw::U;
        t["bin"] = Kw::Bin;
        return t;
    }();
    return table;
}

Kw lookup(std::string_view w) {
    const auto& t = keywords();
    const auto it = t.find(w);
    return it == t.end() ? Kw::None : it->second;
}

// Needs no look: not a control character, surrogate, line or paragraph separator, frame marker.
inline bool isOrdinary(char16_t u) {
    if (u < 0x20)
        return u == u'\t';
    if (u < 0x7F)
        return true;
    return u >= 0xA0 && (u < 0xD800 || u > 0xDFFF) && u != 0x2028 && u != 0x2029 && u != 0xFDD0 &&
           u != 0xFDD1 && u < 0xFFFE;
}

inline bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Characters whose look the associated (double-byte) properties give: CJK, kana, Hangul,
// full-width forms.
inline bool isEastAsian(char16_t u) {
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
           (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x1100 && u <= 0x11FF) ||
           (u >= 0xA960 && u <= 0xA97F) || (u >= 0xD840 && u <= 0xD8BF);
}

} // namespace

bool RtfReader::read(const QByteArray& rtf, QString* error) {
    qsizetype start = 0;
    while (start < rtf.size() &&
           (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    if (rtf.size() - start < 5 || !QByteArrayView(rtf).sliced(start, 5).startsWith("{\\rtf")) {
        if (error)
            // Shown to the user in the message box of a failed load.
            *error = rtf.isEmpty() ? QStringLiteral("ファイルが空です。")
                                   : QStringLiteral("RTF ファイルではありません"
                                                    "（先頭が {\\rtf ではありません）。");
        return false;
    }
    const QByteArray data = start ? rtf.mid(start) : rtf;
    RtfTokenizer tokens(data);
    if (!sink_)
        out_.text.reserve(qMin<qsizetype>(data.size() / 4, 16 * 1024 * 1024));
    stack_.reserve(64);
    stack_.emplace_back(); // the state outside the outermost group
    st_ = &stack_.back();

    bool done = false;
    while (!done) {
        const RtfTokenizer::Token t = tokens.next();
        ++tokenIndex_;
        if (st_->starred && t.kind != RtfTokenizer::Kind::Word) {
            st_->starred = false;
            if (t.kind != RtfTokenizer::Kind::GroupEnd) {
                flushBytes();
                st_->dest = Dest::Skip;
            }
        }
        switch (t.kind) {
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
            word(t, tokens);
            break;
        case RtfTokenizer::Kind::Symbol:
            symbol(t.param);
            break;
        case RtfTokenizer::Kind::Hex:
            if (st_->dest == Dest::Text) {
                if (skip_ > 0) {
                    --skip_;
                } else {
                    addByte(char(t.param));
                    tokens.takeHexRun(bytes_);
                }
            } else if (st_->dest == Dest::FontTable) {
                if (skip_ > 0)
                    --skip_;
                else if (fontId_ >= 0 && fontBytes_.size() < 4096)
                    fontBytes_.push_back(char(t.param));
            }
            break;
        case RtfTokenizer::Kind::BadHex:
            if (st_->dest == Dest::Text && skip_ > 0)
                --skip_;
            break;
        case RtfTokenizer::Kind::Text:
            textBytes(t.text.data(), t.text.size());
            break;
        }
    }
    finish();
    return true;
}

void RtfReader::groupStart() {
    flushBytes();
    skip_ = 0;
    groupTokenIndex_ = tokenIndex_;
    if (stack_.size() > size_t(kMaxDepth)) {
        ++overflowDepth_;
        return;
    }
    const bool parentUpr = st_->upr;
    stack_.push_back(*st_);
    st_ = &stack_.back();
    st_->starred = false;
    st_->upr = false;
    st_->uprChild = parentUpr;
    if (parentUpr)
        st_->dest = Dest::Skip;
}

bool RtfReader::groupEnd() {
    flushBytes();
    skip_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    if (st_->dest == Dest::FontTable)
        commitFont();
    else if (st_->dest == Dest::ColorTable && colorSet_)
        commitColor();
    if (stack_.size() <= 2) {
        // The outermost group closed: the document ends; anything after it is ignored.
        return false;
    }
    stack_.pop_back();
    st_ = &stack_.back();
    return true;
}

void RtfReader::word(const RtfTokenizer::Token& t, RtfTokenizer& tokens) {
    const std::string_view w = t.text;
    if (st_->starred) {
        st_->starred = false;
        if (w == "ud" && st_->uprChild) {
            st_->dest = st_->resumeDest;
            return;
        }
        if (w == "nesttableprops") {
            flushBytes();
            st_->resumeDest = st_->dest;
            st_->dest = Dest::Skip;
            st_->nestProps = true;
            return;
        }
        flushBytes();
        st_->dest = Dest::Skip; // an ignorable destination: skipped whatever it is
        if (w == "bin")
            tokens.skipBytes(t.hasParam ? t.param : 0);
        return;
    }
    switch (st_->dest) {
    case Dest::Text:
        textWord(w, t.hasParam, t.param, tokens);
        break;
    case Dest::Skip:
        skipWord(w, t.hasParam, t.param, tokens);
        break;
    case Dest::FontTable:
        fontWord(w, t.hasParam, t.param);
        if (w == "bin")
            tokens.skipBytes(t.hasParam ? t.param : 0);
        break;
    case Dest::ColorTable:
        colorWord(w, t.param);
        if (w == "bin")
            tokens.skipBytes(t.hasParam ? t.param : 0);
        break;
    }
}

void RtfReader::skipWord(std::string_view w, bool hasParam, int param, RtfTokenizer& tokens) {
    if (w.size() > 7)
        return;
    if (w == "bin") {
        tokens.skipBytes(hasParam ? param : 0);
    } else if (w == "ud") {
        if (st_->uprChild)
            st_->dest = st_->resumeDest;
    } else if (w == "result") {
        if (st_->object) {
            st_->object = false;
            st_->dest = st_->resumeDest;
        }
    } else if (w == "nestrow") {
        if (st_->nestProps && st_->resumeDest == Dest::Text) {
            // The row end of a nested table sits in its \*\nesttableprops.
            endRow();
        }
    }
}

void RtfReader::textWord(std::string_view w, bool hasParam, int param, RtfTokenizer& tokens) {
    const Kw kw = lookup(w);
    if (skip_ > 0) {
        // A \uN fallback is text and \'hh bytes (and \bin data); a control word ends it, so a
        // writer that gave fewer fallback units than \uc says loses no paragraph mark.
        if (kw == Kw::Bin) {
            --skip_;
            tokens.skipBytes(hasParam ? param : 0);
            return;
        }
        skip_ = 0;
    }
    State& s = *st_;
    const bool on = !hasParam || param != 0;
    switch (kw) {
    case Kw::None:
        return;
    case Kw::U: {
        flushBytes();
        long long v = param;
        if (v < 0)
            v += 65536;
        if (v < 0)
            v = 0xFFFD;
        if (v <= 0xFFFF) {
            const QChar c{char16_t(v)};
            emitText(&c, 1);
        } else {
            emitChar(v <= 0x10FFFF ? char32_t(v) : char32_t(0xFFFD));
        }
        skip_ = s.uc;
        return;
    }
    case Kw::Bin:
        flushBytes();
        tokens.skipBytes(hasParam ? param : 0); // binary data is never text
        return;
    default:
        break;
    }
    flushBytes();
    auto charChanged = [&] {
        s.format = -1;
        s.dbFormat = -1;
    };
    switch (kw) {
    case Kw::FontTable:
        s.dest = Dest::FontTable;
        fontId_ = -1;
        fontBytes_.clear();
        fontName_.clear();
        break;
    case Kw::ColorTable:
        s.dest = Dest::ColorTable;
        colors_.clear();
        colorSet_ = false;
        red_ = green_ = blue_ = 0;
        break;
    case Kw::SkipDest:
        s.dest = Dest::Skip;
        break;
    case Kw::Object:
        s.resumeDest = s.dest;
        s.dest = Dest::Skip;
        s.object = true;
        break;
    case Kw::Upr:
        s.upr = true;
        s.resumeDest = s.dest;
        break;
    case Kw::Ansi:
        ansiCodePage_ = ansiCodePage_ ? ansiCodePage_ : 1252;
        break;
    case Kw::Mac:
        ansiCodePage_ = 10000;
        break;
    case Kw::Pc:
        ansiCodePage_ = 437;
        break;
    case Kw::Pca:
        ansiCodePage_ = 850;
        break;
    case Kw::AnsiCpg:
        if (hasParam && param > 0)
            ansiCodePage_ = param;
        break;
    case Kw::Deff:
        if (hasParam && param >= 0)
            deff_ = param;
        ++tablesVersion_; // every cached format may name another family now
        break;
    case Kw::F:
        s.font = hasParam ? param : -1;
        charChanged();
        break;
    case Kw::Plain:
        s.font = -1;
        s.size = 0;
        s.color = 0;
        s.dbFont = -1;
        s.dbSize = 0;
        s.dbBold = s.dbItalic = -1;
        s.bold = s.italic = s.underline = s.strike = false;
        charChanged();
        break;
    case Kw::B:
        s.bold = on;
        charChanged();
        break;
    case Kw::I:
        s.italic = on;
        charChanged();
        break;
    case Kw::Ul:
        s.underline = on;
        charChanged();
        break;
    case Kw::UlNone:
        s.underline = false;
        charChanged();
        break;
    case Kw::Strike:
    case Kw::StrikeD:
        s.strike = on;
        charChanged();
        break;
    case Kw::Fs:
        s.size = hasParam && param > 0 ? qMin(param, 3276) : 0; // at most 1638 pt
        charChanged();
        break;
    case Kw::Cf:
        s.color = hasParam && param > 0 ? param : 0;
        charChanged();
        break;
    case Kw::V:
        break; // hidden text is shown, as the other readers export it
    case Kw::Af:
        if (!s.rtl && s.runType == Dbch) {
            s.dbFont = hasParam ? param : -1;
            charChanged();
        }
        break;
    case Kw::Afs:
        if (!s.rtl && s.runType == Dbch) {
            s.dbSize = hasParam && param > 0 ? qMin(param, 3276) : 0;
            charChanged();
        }
        break;
    case Kw::Ab:
        if (!s.rtl && s.runType == Dbch) {
            s.dbBold = on ? 1 : 0;
            charChanged();
        }
        break;
    case Kw::Ai:
        if (!s.rtl && s.runType == Dbch) {
            s.dbItalic = on ? 1 : 0;
            charChanged();
        }
        break;
    case Kw::Loch:
        s.runType = Loch;
        s.rtl = false;
        break;
    case Kw::Hich:
        s.runType = Hich;
        s.rtl = false;
        break;
    case Kw::Dbch:
        s.runType = Dbch;
        s.rtl = false;
        break;
    case Kw::RtlCh:
        s.rtl = true;
        break;
    case Kw::LtrCh:
        s.rtl = false;
        break;
    case Kw::Pard:
        s.align = RtfContent::Left;
        break;
    case Kw::Ql:
        s.align = RtfContent::Left;
        break;
    case Kw::Qr:
        s.align = RtfContent::Right;
        break;
    case Kw::Qc:
        s.align = RtfContent::Center;
        break;
    case Kw::Qj:
        s.align = RtfContent::Justify;
        break;
    case Kw::Par:
        endParagraph();
        break;
    case Kw::Break:
        // A page or section break ends the line it is in; right after a paragraph mark (where
        // writers put it) it adds no empty line.
        if (lineHasText_ || pendingTabs_ > 0)
            endParagraph();
        break;
    case Kw::Line:
        endLine();
        break;
    case Kw::Cell:
        ++pendingTabs_;
        break;
    case Kw::Row:
        endRow();
        break;
    case Kw::Uc:
        s.uc = hasParam ? qBound(0, param, 16) : 1;
        break;
    case Kw::Tab:
        emitChar(U'\t');
        break;
    case Kw::Emdash:
        emitChar(0x2014);
        break;
    case Kw::Endash:
        emitChar(0x2013);
        break;
    case Kw::Bullet:
        emitChar(0x2022);
        break;
    case Kw::Lquote:
        emitChar(0x2018);
        break;
    case Kw::Rquote:
        emitChar(0x2019);
        break;
    case Kw::Ldblquote:
        emitChar(0x201C);
        break;
    case Kw::Rdblquote:
        emitChar(0x201D);
        break;
    case Kw::Emspace:
        emitChar(0x2003);
        break;
    case Kw::Enspace:
        emitChar(0x2002);
        break;
    case Kw::Qmspace:
        emitChar(0x2005);
        break;
    case Kw::Zwj:
        emitChar(0x200D);
        break;
    case Kw::Zwnj:
        emitChar(0x200C);
        break;
    case Kw::LtrMark:
        emitChar(0x200E);
        break;
    case Kw::RtlMark:
        emitChar(0x200F);
        break;
    default:
        break;
    }
}

void RtfReader::fontWord(std::string_view w, bool hasParam, int param) {
    const Kw kw = lookup(w);
    switch (kw) {
    case Kw::F:
        if (fontId_ >= 0 && (!fontBytes_.empty() || !fontName_.isEmpty()))
            commitFont();
        fontId_ = hasParam ? param : -1;
        fontCharset_ = -1;
        fontCpg_ = 0;
        fontBytes_.clear();
        fontName_.clear();
        break;
    case Kw::FCharset:
        fontCharset_ = hasParam ? param : -1;
        break;
    case Kw::Cpg:
        fontCpg_ = hasParam && param > 0 ? param : 0;
        break;
    case Kw::U: {
        // A character of the name given as \uN: decode the bytes before it first.
        int cp = fontCpg_ ? fontCpg_ : RtfCodePage::forCharset(fontCharset_);
        if (!cp || cp == RtfCodePage::kSymbol)
            cp = ansiCodePage_ ? ansiCodePage_ : 1252;
        codePages_.decode(cp, fontBytes_.data(), qsizetype(fontBytes_.size()), fontName_);
        fontBytes_.clear();
        long long v = param;
        if (v < 0)
            v += 65536;
        if (v >= 0x20 && v <= 0xFFFF)
            fontName_ += QChar(char16_t(v));
        skip_ = st_->uc;
        break;
    }
    case Kw::SkipDest:
        st_->dest = Dest::Skip;
        break;
    default:
        break;
    }
}

void RtfReader::colorWord(std::string_view w, int param) {
    const Kw kw = lookup(w);
    const int v = qBound(0, param, 255);
    switch (kw) {
    case Kw::Red:
        red_ = v;
        colorSet_ = true;
        break;
    case Kw::Green:
        green_ = v;
        colorSet_ = true;
        break;
    case Kw::Blue:
        blue_ = v;
        colorSet_ = true;
        break;
    default:
        break;
    }
}

void RtfReader::commitFont() {
    if (fontId_ < 0) {
        fontBytes_.clear();
        fontName_.clear();
        return;
    }
    int cp = fontCpg_ ? fontCpg_ : RtfCodePage::forCharset(fontCharset_);
    int nameCp = cp;
    if (!nameCp || nameCp == RtfCodePage::kSymbol)
        nameCp = ansiCodePage_ ? ansiCodePage_ : 1252;
    codePages_.decode(nameCp, fontBytes_.data(), qsizetype(fontBytes_.size()), fontName_);
    fontBytes_.clear();
    QString name = fontName_.trimmed();
    fontName_.clear();
    while (name.endsWith(u';'))
        name.chop(1);
    name = name.trimmed();
    // Control characters have no place in a family name.
    name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    if (name.size() > 256)
        name.truncate(256);
    if (fonts_.size() >= 100000 && !fonts_.count(fontId_)) {
        fontId_ = -1;
        return;
    }
    Font& f = fonts_[fontId_];
    f.name = name;
    f.codePage = cp;
    f.family = -1;
    if (!name.isEmpty()) {
        auto it = familyIndex_.constFind(name);
        if (it == familyIndex_.constEnd()) {
            it = familyIndex_.insert(name, int(families_.size()));
            families_.push_back(name);
        }
        f.family = it.value();
    }
    fontId_ = -1;
    ++tablesVersion_;
}

void RtfReader::commitColor() {
    if (colors_.size() < 100000)
        colors_.push_back(colorSet_ ? (static_cast<long long>(red_) << 16 | green_ << 8 | blue_)
                                    : -1LL);
    colorSet_ = false;
    red_ = green_ = blue_ = 0;
    ++tablesVersion_;
}

void RtfReader::textBytes(const char* data, size_t size) {
    switch (st_->dest) {
    case Dest::Text:
        if (skip_ > 0) {
            const size_t k = qMin(size_t(skip_), size);
            skip_ -= int(k);
            data += k;
            size -= k;
        }
        if (size)
            addBytes(data, size);
        break;
    case Dest::FontTable:
        for (size_t i = 0; i < size; ++i) {
            if (skip_ > 0) {
                --skip_;
            } else if (data[i] == ';') {
                commitFont();
            } else if (fontId_ >= 0 && fontBytes_.size() < 4096) {
                fontBytes_.push_back(data[i]);
            }
        }
        break;
    case Dest::ColorTable:
        for (size_t i = 0; i < size; ++i)
            if (data[i] == ';')
                commitColor();
        break;
    case Dest::Skip:
        break;
    }
}

void RtfReader::symbol(int c) {
    if (c == '*') {
        // \* marks a destination only as the first thing in its group (StarWriter writes a stray
        // \*\cs7 inside a run: that text stays text).
        if (tokenIndex_ == groupTokenIndex_ + 1)
            st_->starred = true;
        return;
    }
    const bool literal = c == '\\' || c == '{' || c == '}';
    if (st_->dest == Dest::FontTable) {
        if (literal && fontId_ >= 0)
            fontBytes_.push_back(char(c));
        return;
    }
    if (st_->dest != Dest::Text)
        return;
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (literal) {
        addByte(char(c)); // may be the trail byte of a double-byte pair
        return;
    }
    switch (c) {
    case '~':
        emitChar(0x00A0);
        break;
    case '-':
        emitChar(0x00AD);
        break;
    case '_':
        emitChar(0x2011);
        break;
    case '\t':
        emitChar(U'\t');
        break;
    default:
        break; // \: \| and the like
    }
}

// ---- text output ----

int RtfReader::fontCodePage(int font) const {
    if (font < 0)
        font = deff_;
    if (font >= 0) {
        const auto it = fonts_.find(font);
        if (it != fonts_.end() && it->second.codePage)
            return it->second.codePage;
    }
    return 0;
}

int RtfReader::textCodePage() const {
    int cp = 0;
    if (st_->runType == Dbch && st_->dbFont >= 0)
        cp = fontCodePage(st_->dbFont);
    if (!cp)
        cp = fontCodePage(st_->font);
    if (!cp)
        cp = ansiCodePage_ ? ansiCodePage_ : 1252;
    return cp;
}

void RtfReader::addByte(char b) {
    if (bytes_.empty())
        bytesCodePage_ = textCodePage();
    bytes_.push_back(b);
}

void RtfReader::addBytes(const char* data, size_t size) {
    if (bytes_.empty())
        bytesCodePage_ = textCodePage();
    bytes_.append(data, size);
}

void RtfReader::flushBytes() {
    if (bytes_.empty())
        return;
    scratch_.clear();
    codePages_.decode(bytesCodePage_, bytes_.data(), qsizetype(bytes_.size()), scratch_);
    bytes_.clear();
    emitText(scratch_.constData(), scratch_.size());
}

void RtfReader::emitChar(char32_t c) {
    flushBytes();
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (c > 0xFFFF) {
        const QChar pair[2] = {QChar(char16_t(0xD800 + ((c - 0x10000) >> 10))),
                               QChar(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)))};
        emitText(pair, 2);
    } else {
        const QChar one{char16_t(c)};
        emitText(&one, 1);
    }
}

int RtfReader::formatFor(int font, int size, bool bold, bool italic) {
    const State& s = *st_;
    if (font < 0)
        font = deff_;
    int family = -1;
    if (font >= 0) {
        const auto it = fonts_.find(font);
        if (it != fonts_.end())
            family = it->second.family;
    }
    unsigned color = 0;
    if (s.color >= 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)] >= 0)
        color = unsigned(colors_[size_t(s.color)]) + 1;
    const unsigned flags =
        (bold ? 1u : 0u) | (italic ? 2u : 0u) | (s.underline ? 4u : 0u) | (s.strike ? 8u : 0u);
    const FormatKey key{family, size, color, flags};
    const size_t hash = FormatKeyHash()(key);
    RecentFormat& recent = recentFormats_[hash % std::size(recentFormats_)];
    if (recent.index >= 0 && recent.key == key)
        return recent.index;
    const auto it = formatIndex_.find(key);
    if (it != formatIndex_.end()) {
        recent = {key, it->second};
        return it->second;
    }
    QTextCharFormat f;
    if (family >= 0)
        f.setFontFamilies(QStringList{families_[size_t(family)]});
    if (size > 0)
        f.setFontPointSize(size / 2.0);
    if (bold)
        f.setFontWeight(QFont::Bold);
    if (italic)
        f.setFontItalic(true);
    if (s.underline)
        f.setFontUnderline(true);
    if (s.strike)
        f.setFontStrikeOut(true);
    if (color)
        f.setForeground(QColor(QRgb(color - 1)));
    const int index = formatsBefore_ + int(out_.formats.size());
    out_.formats.push_back(f);
    formatIndex_.emplace(key, index);
    recent = {key, index};
    return index;
}

void RtfReader::ensureFormats() {
    State& s = *st_;
    if (s.tablesVersion != tablesVersion_) {
        s.tablesVersion = tablesVersion_;
        s.format = s.dbFormat = -1;
    }
    if (s.format < 0)
        s.format = formatFor(s.font, s.size, s.bold, s.italic);
    if (s.dbFormat < 0) {
        if (s.dbFont < 0 && s.dbSize == 0 && s.dbBold < 0 && s.dbItalic < 0)
            s.dbFormat = s.format;
        else
            s.dbFormat = formatFor(s.dbFont >= 0 ? s.dbFont : s.font, s.dbSize ? s.dbSize : s.size,
                                   s.dbBold >= 0 ? s.dbBold > 0 : s.bold,
                                   s.dbItalic >= 0 ? s.dbItalic > 0 : s.italic);
    }
}

inline void RtfReader::put(char16_t u, int format) {
    if (format != runFormat_ || out_.runs.size() == size_t(blockFirstRun_)) {
        out_.runs.push_back({int(out_.text.size()), 0, format});
        runFormat_ = format;
    }
    out_.text.append(QChar(u));
    ++out_.runs.back().length;
    lineHasText_ = true;
}

void RtfReader::putRun(const QChar* s, qsizetype n, int format) {
    if (format != runFormat_ || out_.runs.size() == size_t(blockFirstRun_)) {
        out_.runs.push_back({int(out_.text.size()), 0, format});
        runFormat_ = format;
    }
    out_.text.append(s, n);
    out_.runs.back().length += int(n);
    lineHasText_ = true;
}

void RtfReader::emitText(const QChar* s, qsizetype n) {
    if (st_->dest != Dest::Text || n <= 0)
        return;
    if (textBefore_ + out_.text.size() >= (qsizetype(1) << 30) - 16)
        return; // a QString cannot grow further
    ensureFormats();
    const int normal = st_->format;
    const int db = st_->dbFormat;
    if (pendingTabs_ > 0) {
        for (; pendingTabs_ > 0; --pendingTabs_)
            put(u'\t', normal);
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!pendingHigh_ && normal == db) {
            // The common case: a stretch of ordinary characters in one format, appended at once.
            qsizetype j = i;
            while (j < n && isOrdinary(s[j].unicode()))
                ++j;
            if (j > i) {
                putRun(s + i, j - i, normal);
                i = j - 1;
                continue;
            }
        }
        const char16_t u = s[i].unicode();
        if (pendingHigh_) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (isLow(u)) {
                const int f = isEastAsian(high) ? db : normal;
                put(high, f);
                put(u, f);
                continue;
            }
            put(0xFFFD, normal);
        }
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            if (u == u'\t')
                put(u, normal);
            continue; // other control characters (and CR/LF given as \'0d\'0a) are dropped
        }
        if (isHigh(u)) {
            pendingHigh_ = u;
            continue;
        }
        if (isLow(u)) {
            put(0xFFFD, normal);
            continue;
        }
        if (u == 0x2028 || u == 0x2029) {
            endLine();
            continue;
        }
        if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFE || u == 0xFFFF) {
            put(0xFFFD, normal); // the document's frame markers and non-characters
            continue;
        }
        put(u, (normal != db && isEastAsian(u)) ? db : normal);
    }
}

void RtfReader::endLine() {
    if (pendingHigh_) {
        pendingHigh_ = 0;
        ensureFormats();
        put(0xFFFD, st_->format);
    }
    ensureFormats();
    if (blocksBefore_ + out_.blocks.size() >= size_t(1) << 28)
        return;
    out_.blocks.push_back({blockFirstRun_, int(out_.runs.size()), int(out_.text.size()),
                           st_->format, RtfContent::Left});
    out_.text.append(QChar::ParagraphSeparator);
    blockFirstRun_ = int(out_.runs.size());
    runFormat_ = -1;
    lineHasText_ = false;
}

void RtfReader::endParagraph() {
    if (pendingTabs_ > 0)
        pendingTabs_ = 0; // cells of an unfinished row: their separators are not kept at a line end
    endLine();
    for (size_t b = size_t(paragraphFirstBlock_); b < out_.blocks.size(); ++b)
        out_.blocks[b].align = st_->align;
    paragraphFirstBlock_ = int(out_.blocks.size());
    if (sink_ && out_.runs.size() + out_.blocks.size() >= pieceSize_)
        handOver();
}

void RtfReader::handOver() {
    textBefore_ += out_.text.size();
    blocksBefore_ += out_.blocks.size();
    formatsBefore_ += int(out_.formats.size());
    sink_(std::move(out_));
    out_ = RtfContent();
    blockFirstRun_ = 0;
    paragraphFirstBlock_ = 0;
}

void RtfReader::endRow() {
    flushBytes();
    // The separators between the cells are kept; the one after the last cell is not.
    if (pendingTabs_ > 1) {
        pendingTabs_ -= 1;
        ensureFormats();
        for (; pendingTabs_ > 0; --pendingTabs_)
            put(u'\t', st_->format);
    }
    pendingTabs_ = 0;
    if (lineHasText_ || out_.runs.size() > size_t(blockFirstRun_))
        endParagraph();
}

void RtfReader::finish() {
    flushBytes();
    // Back to the body's state for what is still open (an unbalanced file).
    if (lineHasText_ || pendingHigh_ || (blocksBefore_ == 0 && out_.blocks.empty())) {
        pendingTabs_ = 0;
        if (pendingHigh_) {
            ensureFormats();
            put(0xFFFD, st_->format);
            pendingHigh_ = 0;
        }
        endParagraph();
    }
}
