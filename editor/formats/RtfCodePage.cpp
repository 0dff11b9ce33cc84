#include "editor/formats/RtfCodePage.h"
#include "editor/formats/TextCodec.h"

#include <unicode/ucnv.h>

namespace {

const char* icuName(int codePage) {
    switch (codePage) {
    case 932:
        return "windows-31j";
    case 936:
        return "windows-936-2000";
    case 949:
        return "windows-949-2000";
    case 950:
        return "windows-950-2000";
    case 874:
        return "windows-874-2000";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 437:
        return "ibm-437";
    case 850:
        return "ibm-850";
    case 852:
        return "ibm-852";
    case 860:
        return "ibm-860";
    case 862:
        return "ibm-862";
    case 863:
        return "ibm-863";
    case 865:
        return "ibm-865";
    case 866:
        return "ibm-866";
    case 10000:
        return "macintosh";
    case 10001:
        return "windows-31j"; // Mac Japanese is Shift-JIS with a few Apple additions
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    case 20932:
        return "EUC-JP";
    case 50220:
        return "ISO-2022-JP";
    case 51932:
        return "EUC-JP";
    case 28591:
        return "ISO-8859-1";
    case 28592:
        return "ISO-8859-2";
    case 28595:
        return "ISO-8859-5";
    case 20866:
        return "KOI8-R";
    default:
        return nullptr;
    }
}

} // namespace

int RtfCodePage::forCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252; // ANSI
    case 2:
        return kSymbol; // Symbol
    case 77:
        return 10000; // Mac Roman
    case 78:
        return 10001; // Mac Shift-JIS
    case 79:
        return 10003; // Mac Hangul
    case 80:
        return 10008; // Mac GB2312
    case 81:
        return 10002; // Mac Big5
    case 83:
        return 10005; // Mac Hebrew
    case 84:
        return 10004; // Mac Arabic
    case 85:
        return 10006; // Mac Greek
    case 86:
        return 10081; // Mac Turkish
    case 87:
        return 10021; // Mac Thai
    case 88:
        return 10029; // Mac East Europe
    case 89:
        return 10007; // Mac Russian
    case 128:
        return 932; // Shift-JIS
    case 129:
        return 949; // Hangul
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // GB2312
    case 136:
        return 950; // Big5
    case 161:
        return 1253; // Greek
    case 162:
        return 1254; // Turkish
    case 163:
        return 1258; // Vietnamese
    case 177:
        return 1255; // Hebrew
    case 178:
        return 1256; // Arabic
    case 186:
        return 1257; // Baltic
    case 204:
        return 1251; // Russian
    case 222:
        return 874; // Thai
    case 238:
        return 1250; // Eastern European
    case 254:
        return 437; // PC 437
    case 255:
        return 850; // OEM
    default:
        return 0; // 1 (default), 3 (invalid), 256 (Mac "fnil"), unknown
    }
}

RtfCodePage::~RtfCodePage() {
    for (auto& entry : converters_)
        if (entry.second)
            ucnv_close(entry.second);
}

UConverter* RtfCodePage::converter(int codePage) {
    auto it = converters_.find(codePage);
    if (it == converters_.end()) {
        UConverter* conv = nullptr;
        if (const char* name = icuName(codePage)) {
            UErrorCode status = U_ZERO_ERROR;
            conv = ucnv_open(name, &status);
            if (U_FAILURE(status))
                conv = nullptr;
        }
        it = converters_.emplace(codePage, conv).first; // null: read as 1252
    }
    if (it->second || codePage == 1252)
        return it->second;
    return converter(1252);
}

void RtfCodePage::decode(int codePage, const char* data, qsizetype size, QString& out) {
    if (size <= 0)
        return;
    bool ascii = true;
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (codePage == kSymbol) {
        // Symbol-font bytes: the private-use twins U+F0xx that Windows uses; the reader turns
        // them into the characters the font draws.
        const qsizetype base = out.size();
        out.resize(base + size);
        QChar* dst = out.data() + base;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned char b = static_cast<unsigned char>(data[i]);
            dst[i] = b < 0x20 ? QChar(b) : QChar(0xF000 + b);
        }
        return;
    }
    if (codePage == 65001) {
        out += QString::fromUtf8(data, size);
        return;
    }
    if (ascii) {
        out += QLatin1StringView(data, size);
        return;
    }
    if (codePage == 932) {
        // The project's own windows-31j decoder (the same mapping as ICU's, several times faster).
        out += DecodeCp932(QByteArray::fromRawData(data, size));
        return;
    }
    UConverter* conv = converter(codePage);
    if (!conv) {
        out += QString::fromLatin1(data, size);
        return;
    }
    ucnv_reset(conv);
    const qsizetype base = out.size();
    out.resize(base + 2 * size + 2);
    UChar* target = reinterpret_cast<UChar*>(out.data() + base);
    UChar* targetLimit = target + 2 * size + 2;
    const char* source = data;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(conv, &target, targetLimit, &source, data + size, nullptr, true, &status);
    // A truncated double-byte character at the end (a lead byte alone) keeps what came before it
    // and becomes U+FFFD.
    const qsizetype done = target - reinterpret_cast<UChar*>(out.data());
    out.resize(done);
    if (U_FAILURE(status))
        out += QChar(QChar::ReplacementCharacter);
}
