#pragma once
// Code pages of RTF text: which code page a \fcharset or \ansicpg names, and decoding of byte runs
// in it (ICU ucnv converters, opened once per code page and kept for the life of the object).
#include <QString>
#include <map>

struct UConverter;

class RtfCodePage {
public:
    // Code page for an \fcharset value; 0 when the charset names none (default charset, unknown).
    static int forCharset(int charset);
    static constexpr int kSymbol = 42; // \fcharset2: bytes go to U+F0xx as Windows does

    RtfCodePage() = default;
    RtfCodePage(const RtfCodePage&) = delete;
    RtfCodePage& operator=(const RtfCodePage&) = delete;
    ~RtfCodePage();

    // Decodes bytes in the code page (1252 when unknown); appends the characters to `out`.
    void decode(int codePage, const char* data, qsizetype size, QString& out);

private:
    UConverter* converter(int codePage);
    std::map<int, UConverter*> converters_;
};
