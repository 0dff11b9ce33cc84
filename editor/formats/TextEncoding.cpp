#include "editor/formats/TextEncoding.h"

#include "editor/formats/TextCodec.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr char Utf16LEBom[] = "\xFF\xFE";
constexpr char Utf16BEBom[] = "\xFE\xFF";
constexpr char16_t Replacement = 0xFFFD;

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) with at least one multi-byte sequence. ASCII runs are skipped eight bytes at a time, so
// a long ASCII file costs little; code page 932 Japanese fails at its first kana or kanji, whose
// lead bytes 0x81-0x9F cannot start a UTF-8 sequence.
bool isMultiByteUtf8(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    bool multiByte = false;
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int continuation = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (i + continuation >= size) {
            return false; // cut short at the end
        }
        const unsigned second = data[i + 1];
        if (second < low || second > high) {
            return false;
        }
        for (int k = 2; k <= continuation; ++k) {
            if ((data[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = true;
        i += continuation + 1;
    }
    return multiByte;
}

// UTF-16 code units in the given byte order; an odd last byte and lone surrogates become U+FFFD.
QString decodeUtf16(const char* data, qsizetype size, bool bigEndian) {
    const qsizetype units = size / 2;
    QString text(units + (size % 2), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < units; ++i) {
        out[i] = bigEndian ? qFromBigEndian<char16_t>(data + 2 * i)
                           : qFromLittleEndian<char16_t>(data + 2 * i);
    }
    if (size % 2) {
        out[units] = Replacement;
    }
    for (qsizetype i = 0; i < units; ++i) {
        if (QChar::isHighSurrogate(out[i]) && i + 1 < units && QChar::isLowSurrogate(out[i + 1])) {
            ++i;
        } else if (QChar::isSurrogate(out[i])) {
            out[i] = Replacement;
        }
    }
    return text;
}

// Notes the kinds of line break the text holds (none of them is split between two pieces).
void tallyLineBreaks(const QString& text, bool& crLf, bool& lf, bool& cr) {
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == u'\n') {
            lf = true;
        } else if (data[i] == u'\r') {
            if (i + 1 < size && data[i + 1] == u'\n') {
                crLf = true;
                ++i;
            } else {
                cr = true;
            }
        }
    }
}

// Whether a piece may end before the byte (or UTF-16 unit) at `at`: not after a CR, whose LF may
// follow, and not inside a character. Code page 932 never uses a byte below 0x40 in a pair, a
// UTF-8 character starts at any byte that is not a continuation byte, and UTF-16 keeps its
// surrogate pairs whole.
bool byteCutFits(const QByteArray& bytes, qsizetype at, bool utf8) {
    const auto before = static_cast<unsigned char>(bytes[at - 1]);
    if (before == '\r') {
        return false;
    }
    if (utf8) {
        const auto next = static_cast<unsigned char>(bytes[at]);
        return next < 0x80 || next >= 0xC0;
    }
    return before < 0x40;
}

bool unitCutFits(const QByteArray& bytes, qsizetype at, bool bigEndian) {
    const auto unit = [&](qsizetype i) {
        return bigEndian ? qFromBigEndian<char16_t>(bytes.constData() + i)
                         : qFromLittleEndian<char16_t>(bytes.constData() + i);
    };
    return unit(at - 2) != u'\r' &&
           !(QChar::isHighSurrogate(unit(at - 2)) && QChar::isLowSurrogate(unit(at)));
}

bool startsWith(const QByteArray& bytes, const char* mark) {
    return bytes.startsWith(QByteArrayView(mark));
}

} // namespace

QString TextEncoding::name() const {
    QString charsetName;
    switch (charset) {
    case Charset::Cp932:
        charsetName = QStringLiteral("Shift_JIS");
        break;
    case Charset::Utf8:
        charsetName = QStringLiteral("UTF-8");
        break;
    case Charset::Utf16LE:
        charsetName = QStringLiteral("UTF-16LE");
        break;
    case Charset::Utf16BE:
        charsetName = QStringLiteral("UTF-16BE");
        break;
    }
    // A UTF-16 file always carries its mark; only UTF-8 may go either way.
    if (charset == Charset::Utf8 && byteOrderMark) {
        charsetName += QStringLiteral(" BOM");
    }
    const char* breaks = lineBreak == LineBreak::Lf   ? "LF"
                         : lineBreak == LineBreak::Cr ? "CR"
                                                      : "CRLF";
    return charsetName + QLatin1Char(' ') + QLatin1String(breaks);
}

TextFileDecoder::TextFileDecoder(const QByteArray& bytes, qsizetype pieceBytes)
    : bytes_(bytes)
    , pieceBytes_(std::max<qsizetype>(pieceBytes, 4)) {
    if (startsWith(bytes, Utf8Bom)) {
        encoding_.charset = TextEncoding::Charset::Utf8;
        encoding_.byteOrderMark = true;
        at_ = 3;
    } else if (startsWith(bytes, Utf16LEBom) || startsWith(bytes, Utf16BEBom)) {
        encoding_.charset = startsWith(bytes, Utf16BEBom) ? TextEncoding::Charset::Utf16BE
                                                          : TextEncoding::Charset::Utf16LE;
        encoding_.byteOrderMark = true;
        at_ = 2;
    } else if (isMultiByteUtf8(bytes)) {
        encoding_.charset = TextEncoding::Charset::Utf8;
    }
}

qsizetype TextFileDecoder::pieceEnd() const {
    const qsizetype size = bytes_.size();
    if (size - at_ <= pieceBytes_) {
        return size;
    }
    const bool utf16 = encoding_.charset == TextEncoding::Charset::Utf16LE ||
                       encoding_.charset == TextEncoding::Charset::Utf16BE;
    if (utf16) {
        const bool bigEndian = encoding_.charset == TextEncoding::Charset::Utf16BE;
        const qsizetype limit = at_ + pieceBytes_ - pieceBytes_ % 2;
        const char lf[2] = {bigEndian ? '\0' : '\n', bigEndian ? '\n' : '\0'};
        for (qsizetype i = limit - 2; i >= at_; i -= 2) {
            if (bytes_[i] == lf[0] && bytes_[i + 1] == lf[1]) {
                return i + 2;
            }
        }
        for (qsizetype end = limit; end + 2 <= size; end += 2) {
            if (unitCutFits(bytes_, end, bigEndian)) {
                return end;
            }
        }
        return size;
    }
    const qsizetype limit = at_ + pieceBytes_;
    const qsizetype lf = QByteArrayView(bytes_).sliced(at_, pieceBytes_).lastIndexOf('\n');
    if (lf >= 0) {
        return at_ + lf + 1;
    }
    const bool utf8 = encoding_.charset == TextEncoding::Charset::Utf8;
    for (qsizetype end = limit; end < size; ++end) {
        if (byteCutFits(bytes_, end, utf8)) {
            return end;
        }
    }
    return size;
}

bool TextFileDecoder::next(QString& text) {
    text.clear();
    if (at_ >= bytes_.size()) {
        return false;
    }
    const qsizetype end = pieceEnd();
    const char* data = bytes_.constData() + at_;
    const qsizetype size = end - at_;
    switch (encoding_.charset) {
    case TextEncoding::Charset::Utf8:
        text = QString::fromUtf8(data, size);
        break;
    case TextEncoding::Charset::Utf16LE:
    case TextEncoding::Charset::Utf16BE:
        text = decodeUtf16(data, size, encoding_.charset == TextEncoding::Charset::Utf16BE);
        break;
    case TextEncoding::Charset::Cp932:
        text = DecodeCp932(QByteArray::fromRawData(data, size));
        break;
    }
    at_ = end;
    tallyLineBreaks(text, crLf_, lf_, cr_);
    return true;
}

TextEncoding TextFileDecoder::encoding() const {
    // The style the file uses throughout; CR LF when it mixes them or has none.
    TextEncoding encoding = encoding_;
    if (lf_ && !crLf_ && !cr_) {
        encoding.lineBreak = TextEncoding::LineBreak::Lf;
    } else if (cr_ && !crLf_ && !lf_) {
        encoding.lineBreak = TextEncoding::LineBreak::Cr;
    } else {
        encoding.lineBreak = TextEncoding::LineBreak::CrLf;
    }
    return encoding;
}

DecodedText DecodeTextFile(const QByteArray& bytes) {
    TextFileDecoder decoder(bytes, std::max<qsizetype>(bytes.size(), 4));
    DecodedText decoded;
    decoder.next(decoded.text);
    decoded.encoding = decoder.encoding();
    return decoded;
}

QByteArray EncodeTextFile(const QString& textWithCrLf, const TextEncoding& encoding,
                          int* unrepresentable) {
    if (unrepresentable) {
        *unrepresentable = 0;
    }
    QString text = textWithCrLf;
    if (encoding.lineBreak == TextEncoding::LineBreak::Lf) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } else if (encoding.lineBreak == TextEncoding::LineBreak::Cr) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    }
    switch (encoding.charset) {
    case TextEncoding::Charset::Cp932:
        return EncodeCp932(text, unrepresentable);
    case TextEncoding::Charset::Utf8:
        return (encoding.byteOrderMark ? QByteArray(Utf8Bom) : QByteArray()) + text.toUtf8();
    case TextEncoding::Charset::Utf16LE:
    case TextEncoding::Charset::Utf16BE: {
        const bool bigEndian = encoding.charset == TextEncoding::Charset::Utf16BE;
        QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
        std::memcpy(bytes.data(), bigEndian ? Utf16BEBom : Utf16LEBom, 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            if (bigEndian) {
                qToBigEndian(unit, bytes.data() + 2 + 2 * i);
            } else {
                qToLittleEndian(unit, bytes.data() + 2 + 2 * i);
            }
        }
        return bytes;
    }
    }
    return {};
}
