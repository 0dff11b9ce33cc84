#pragma once

#include <QByteArray>
#include <QString>

// How a plain-text file is written: its character encoding, whether it starts with a byte order
// mark, and its line breaks. A file read in remembers these so that saving it again writes the
// same kind of bytes; a new document is code page 932 with CR LF.
struct TextEncoding {
    enum class Charset { Cp932, Utf8, Utf16LE, Utf16BE };
    enum class LineBreak { CrLf, Lf, Cr };

    Charset charset = Charset::Cp932;
    bool byteOrderMark = false;
    LineBreak lineBreak = LineBreak::CrLf;

    // Short, for the status bar: "Shift_JIS CRLF", "UTF-8 LF", "UTF-8 BOM CRLF", "UTF-16LE CRLF".
    QString name() const;
    bool operator==(const TextEncoding&) const = default;
};

struct DecodedText {
    QString text;
    TextEncoding encoding;
};

// Reads a text file's bytes. A byte order mark decides (UTF-8, UTF-16 LE, UTF-16 BE); without one,
// bytes that are valid UTF-8 and hold at least one multi-byte sequence are UTF-8, and everything
// else is code page 932 (pure ASCII reads the same either way; a damaged UTF-8 file is not
// guessed). Never fails: what cannot be decoded becomes U+FFFD (an odd last byte of UTF-16, a lone
// surrogate), and nothing is cut (a NUL stays a character). The line-break style is the one the
// file uses; a file mixing them, or with none, counts as CR LF. Line breaks stay in the text as
// they were.
DecodedText DecodeTextFile(const QByteArray& bytes);

// Decodes a text file's bytes a piece at a time, by the rules of DecodeTextFile, so that a large
// file never stands decoded whole beside the document it goes into. A piece ends after its last
// line break when it holds one, and never inside a character or between CR and LF; joined, the
// pieces are DecodeTextFile's text. The bytes must outlive the decoder.
class TextFileDecoder {
public:
    static constexpr qsizetype kPieceBytes = qsizetype(4) << 20;

    explicit TextFileDecoder(const QByteArray& bytes, qsizetype pieceBytes = kPieceBytes);
    // The next piece's text; false, leaving text empty, once everything has been given.
    bool next(QString& text);
    // The file's encoding; its line-break style is known once every piece has been given.
    TextEncoding encoding() const;
    // How many of the bytes the pieces given so far took up: the decoder reads them no more.
    qsizetype consumed() const { return at_; }

private:
    qsizetype pieceEnd() const;

    const QByteArray& bytes_;
    qsizetype pieceBytes_;
    qsizetype at_ = 0;
    TextEncoding encoding_;
    bool crLf_ = false;
    bool lf_ = false;
    bool cr_ = false;
};

// Writes text whose line breaks are CR LF (the editing area's Text()) in the encoding, with its
// byte order mark and line breaks. Code page 932 counts in *unrepresentable the characters it
// writes as "?" (see EncodeCp932); the Unicode encodings hold every character and count none.
QByteArray EncodeTextFile(const QString& textWithCrLf, const TextEncoding& encoding,
                          int* unrepresentable = nullptr);
