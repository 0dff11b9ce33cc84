#pragma once
// Splits RTF bytes into tokens: group braces, control words (with their optional signed parameter,
// the delimiting space consumed), control symbols, \'hh bytes and runs of plain text bytes.
// Never reads past the end; parameters saturate instead of overflowing.
#include <QByteArray>
#include <string>
#include <string_view>

class RtfTokenizer {
public:
    enum class Kind : unsigned char { End, GroupStart, GroupEnd, Word, Symbol, Hex, BadHex, Text };
    struct Token {
        Kind kind = Kind::End;
        bool hasParam = false;
        int param = 0;         // Word: the parameter; Hex: the byte; Symbol: the character
        std::string_view text; // Word: its letters; Text: the bytes
    };

    explicit RtfTokenizer(const QByteArray& data)
        : begin_(data.constData())
        , p_(data.constData())
        , end_(data.constData() + data.size()) {}

    Token next();
    // Appends the bytes of the \'hh escapes that follow directly (source line ends between them
    // are skipped), for reading long runs of escaped double-byte text in one go.
    void takeHexRun(std::string& out);
    // Skips n raw bytes (\bin), or what is left of the input when there are fewer.
    void skipBytes(long long n);
    qsizetype offset() const { return p_ - begin_; }

private:
    Token word();
    const char* begin_;
    const char* p_;
    const char* end_;
};
