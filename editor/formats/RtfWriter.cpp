#include "editor/formats/RtfWriter.h"

#include "editor/formats/ParagraphPieces.h"
#include "editor/formats/Rtf.h"
#include "editor/formats/RtfContent.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <memory>
#include <optional>
#include <unicode/ucnv.h>

namespace {

// Code page 932 bytes of every BMP character that windows-31j holds and that reads back as the
// same character: 0 none, < 0x100 one byte, else lead << 8 | trail.
class Cp932Table {
public:
    Cp932Table()
        : codes_(new quint16[0x10000]()) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* conv = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status) || !conv)
            return;
        ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        for (unsigned u = 0x80; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const UChar in = UChar(u);
            char bytes[8];
            UErrorCode e = U_ZERO_ERROR;
            ucnv_reset(conv);
            const int n = ucnv_fromUChars(conv, bytes, sizeof bytes, &in, 1, &e);
            if (U_FAILURE(e) || n < 1 || n > 2)
                continue;
            const auto b0 = static_cast<unsigned char>(bytes[0]);
            if (n == 1 && !(b0 >= 0xA1 && b0 <= 0xDF))
                continue; // only the half-width katakana are single bytes above ASCII
            UChar back[4];
            e = U_ZERO_ERROR;
            ucnv_reset(conv);
            const int m = ucnv_toUChars(conv, back, 4, bytes, n, &e);
            if (U_FAILURE(e) || m != 1 || back[0] != in)
                continue;
            codes_[u] = n == 1 ? b0 : quint16(b0 << 8 | static_cast<unsigned char>(bytes[1]));
        }
        ucnv_close(conv);
    }
    quint16 operator[](char16_t u) const { return codes_[u]; }

private:
    std::unique_ptr<quint16[]> codes_;
};

const Cp932Table& cp932() {
    static const Cp932Table table;
    return table;
}

const char kHex[] = "0123456789abcdef";

inline void appendHex(QByteArray& out, unsigned byte) {
    const char esc[4] = {'\\', '\'', kHex[(byte >> 4) & 0xF], kHex[byte & 0xF]};
    out.append(esc, 4);
}

int halfPoints(double points) {
    // Nearest half point, halves rounded down: 11.25 pt -> 22 (as rich-text editors commonly write
    // it).
    if (!(points > 0))
        points = RtfWriter::kBaseSize;
    const double hp = std::ceil(points * 2.0 - 0.5 - 1e-9);
    return int(qBound(1.0, hp, 3276.0));
}

QString familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString old = format.stringProperty(QTextFormat::OldFontFamily);
    return old;
}

int twips(qreal pixels) {
    return int(std::lround(pixels * kTwipsPerPixel));
}

// What \pard and the words after it say of a block: alignment, indents and spacing.
struct ParagraphWords {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    bool operator==(const ParagraphWords&) const = default;
};

ParagraphWords paragraphWords(const QTextBlockFormat& format) {
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    ParagraphWords words;
    words.align = (a & Qt::AlignJustify)   ? 3
                  : (a & Qt::AlignHCenter) ? 2
                  : (a & Qt::AlignRight)   ? 1
                                           : 0;
    words.left = twips(format.leftMargin());
    words.right = twips(format.rightMargin());
    words.first = twips(format.textIndent());
    words.before = twips(format.topMargin());
    words.after = twips(format.bottomMargin());
    return words;
}

bool isAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

const QString& RtfWriter::baseFontName() {
    static const QString name = QStringLiteral("ＭＳ Ｐゴシック");
    return name;
}

int RtfWriter::fontEntry(const QString& family, int charset) {
    const auto key = std::make_pair(family, charset);
    const auto it = fontIndex_.find(key);
    if (it != fontIndex_.end())
        return it->second;
    const int index = int(fonts_.size());
    fonts_.push_back(key);
    fontIndex_.emplace(key, index);
    return index;
}

int RtfWriter::colorEntry(unsigned rgb) {
    const auto it = colorIndex_.find(rgb);
    if (it != colorIndex_.end())
        return it->second;
    colors_.push_back(rgb);
    const int index = int(colors_.size()); // \cf0 is the automatic colour
    colorIndex_.emplace(rgb, index);
    return index;
}

void RtfWriter::breakLineIfLong() {
    if (body_.size() - lineStart_ > 200) {
        body_.append("\r\n", 2);
        lineStart_ = body_.size();
        needSpace_ = false;
    }
}

void RtfWriter::word(const char* w) {
    breakLineIfLong();
    body_.append('\\');
    body_.append(w);
    needSpace_ = true;
}

void RtfWriter::word(const char* w, int param) {
    word(w);
    body_.append(QByteArray::number(param));
}

void RtfWriter::writeProps(const QTextCharFormat& format, const QString& text) {
    const QString family = familyOf(format);
    int font = 0;
    if (!family.isEmpty() && family != baseFontName()) {
        bool japanese = !isAscii(family);
        if (!japanese) {
            const Cp932Table& table = cp932();
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                if (u >= 0x80 && table[u]) {
                    japanese = true;
                    break;
                }
            }
        }
        font = fontEntry(family, japanese ? 128 : 0);
    }
    const int hp =
        halfPoints(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0);
    const int bold =
        format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() > QFont::Medium;
    const int italic = format.fontItalic();
    const int underline = format.fontUnderline();
    const int strike = format.fontStrikeOut();
    int color = 0;
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        if (brush.style() != Qt::NoBrush)
            color = colorEntry(brush.color().rgb() & 0xFFFFFFu);
    }
    if (font != current_.font)
        word("f", current_.font = font);
    if (hp != current_.halfPoints)
        word("fs", current_.halfPoints = hp);
    if (bold != current_.bold)
        (current_.bold = bold) ? word("b") : word("b", 0);
    if (italic != current_.italic)
        (current_.italic = italic) ? word("i") : word("i", 0);
    if (underline != current_.underline)
        (current_.underline = underline) ? word("ul") : word("ulnone");
    if (strike != current_.strike)
        (current_.strike = strike) ? word("strike") : word("strike", 0);
    if (color != current_.color)
        word("cf", current_.color = color);
}

void RtfWriter::writeText(const QString& text) {
    const Cp932Table& table = cp932();
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 0x20 && u < 0x7F) {
            if (needSpace_) {
                body_.append(' ');
                needSpace_ = false;
            }
            if (u == '\\' || u == '{' || u == '}')
                body_.append('\\');
            body_.append(char(u));
            continue;
        }
        if (u < 0x80) {
            if (u == '\t')
                word("tab");
            continue; // other control characters have no place in a line
        }
        if (u == 0x2028 || u == 0x2029) {
            word("line");
            continue;
        }
        breakLineIfLong();
        needSpace_ = false;
        const quint16 code = u < 0xD800 || u > 0xDFFF ? table[u] : 0;
        if (code) {
            if (code > 0xFF)
                appendHex(body_, code >> 8);
            appendHex(body_, code & 0xFF);
            continue;
        }
        // Not in code page 932 (or one half of a pair): \uN with a '?' fallback, N signed.
        body_.append("\\u");
        body_.append(QByteArray::number(int(qint16(u))));
        body_.append('?');
    }
}

QByteArray RtfWriter::header() const {
    QByteArray h;
    h.reserve(512 + qsizetype(fonts_.size()) * 64 + qsizetype(colors_.size()) * 32);
    h.append("{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041\\deflangfe1041{\\fonttbl");
    const Cp932Table& table = cp932();
    auto name = [&](const QString& family) {
        for (const QChar c : family) {
            const char16_t u = c.unicode();
            if (u >= 0x20 && u < 0x7F) {
                if (u == ';')
                    continue;
                if (u == '\\' || u == '{' || u == '}')
                    h.append('\\');
                h.append(char(u));
            } else if (u >= 0x80) {
                const quint16 code = u < 0xD800 || u > 0xDFFF ? table[u] : 0;
                if (code) {
                    if (code > 0xFF)
                        appendHex(h, code >> 8);
                    appendHex(h, code & 0xFF);
                } else {
                    h.append("\\u");
                    h.append(QByteArray::number(int(qint16(u))));
                    h.append('?');
                }
            }
        }
    };
    h.append("{\\f0\\fnil\\fcharset128 ");
    name(baseFontName());
    h.append(";}");
    for (size_t i = 1; i < fonts_.size(); ++i) {
        h.append("{\\f");
        h.append(QByteArray::number(qsizetype(i)));
        h.append(fonts_[i].second == 128 ? "\\fnil\\fcharset128 " : "\\fnil\\fcharset0 ");
        name(fonts_[i].first);
        h.append(";}");
    }
    h.append("}\r\n");
    if (!colors_.empty()) {
        h.append("{\\colortbl ;");
        for (const unsigned rgb : colors_) {
            h.append("\\red");
            h.append(QByteArray::number((rgb >> 16) & 0xFF));
            h.append("\\green");
            h.append(QByteArray::number((rgb >> 8) & 0xFF));
            h.append("\\blue");
            h.append(QByteArray::number(rgb & 0xFF));
            h.append(';');
        }
        h.append("}\r\n");
    }
    h.append("{\\*\\generator fumikko;}\\viewkind4\\uc1\r\n");
    return h;
}

QByteArray RtfWriter::write(const QTextDocument& document) {
    fonts_.clear();
    fontIndex_.clear();
    colors_.clear();
    colorIndex_.clear();
    fontEntry(baseFontName(), 128); // \f0
    body_.clear();
    body_.reserve(qsizetype(document.characterCount()) * 3 + 64);
    lineStart_ = 0;
    needSpace_ = false;
    current_ = RunProps();
    // What \pard\plain state gives: \deff0, no bold, italic, underline, strike or colour.
    current_.font = 0;
    current_.color = 0;
    current_.bold = current_.italic = current_.underline = current_.strike = 0;
    std::optional<ParagraphWords> paragraph;
    // The pieces of a long paragraph are written as the one paragraph they are.
    bool continues = false;
    bool empty = true;
    QTextBlockFormat format = document.begin().blockFormat();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        const QTextBlockFormat nextFormat =
            next.isValid() ? next.blockFormat() : QTextBlockFormat();
        const bool goesOn = next.isValid() && ParagraphPieces::MarksPiece(nextFormat);
        const ParagraphWords wanted = paragraphWords(format);
        format = nextFormat;
        if (!continues && wanted != paragraph) {
            word("pard");
            if (wanted.align == 1)
                word("qr");
            else if (wanted.align == 2)
                word("qc");
            else if (wanted.align == 3)
                word("qj");
            if (wanted.left)
                word("li", wanted.left);
            if (wanted.right)
                word("ri", wanted.right);
            if (wanted.first)
                word("fi", wanted.first);
            if (wanted.before)
                word("sb", wanted.before);
            if (wanted.after)
                word("sa", wanted.after);
            paragraph = wanted;
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString text = fragment.text();
            if (text.isEmpty())
                continue;
            empty = false;
            writeProps(fragment.charFormat(), text);
            writeText(text);
        }
        continues = goesOn;
        if (goesOn)
            continue;
        if (empty)
            writeProps(block.charFormat(), QString());
        word("par");
        body_.append("\r\n", 2);
        lineStart_ = body_.size();
        needSpace_ = false;
        empty = true;
    }
    QByteArray out = header();
    out.reserve(out.size() + body_.size() + 4);
    out.append(body_);
    out.append("}\r\n");
    body_.clear();
    return out;
}

QByteArray WriteRtf(const QTextDocument& document) {
    RtfWriter writer;
    return writer.write(document);
}
