#include "phrases/ProfileEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEBom("\xFF\xFE", 2);
const QByteArray Utf16BEBom("\xFE\xFF", 2);

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Bytes that are no character of code page 932 become U+FFFD, the usual replacement character,
// instead of ICU's default U+001A.
void U_CALLCONV replaceIllegalBytes(const void*, UConverterToUnicodeArgs* args, const char*,
                                    int32_t, UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR)
        return;
    static const UChar replacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

// One converter per thread, opened on first use and reset before each conversion.
UConverter* cp932Converter() {
    thread_local std::unique_ptr<UConverter, ConverterCloser> converter = [] {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterCloser> opened(ucnv_open("windows-31j", &error));
        if (U_FAILURE(error))
            return std::unique_ptr<UConverter, ConverterCloser>();
        ucnv_setToUCallBack(opened.get(), replaceIllegalBytes, nullptr, nullptr, nullptr, &error);
        ucnv_setSubstChars(opened.get(), "?", 1, &error);
        return opened;
    }();
    if (converter)
        ucnv_reset(converter.get());
    return converter.get();
}

QString decodeCp932(const QByteArray& bytes) {
    UConverter* converter = cp932Converter();
    if (!converter || bytes.isEmpty())
        return QString::fromLatin1(bytes);
    // A byte gives at most one UTF-16 unit in code page 932.
    QString text(bytes.size(), Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                      bytes.constData(), int32_t(bytes.size()), &error);
    if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING)
        return QString::fromLatin1(bytes);
    text.truncate(length);
    return text;
}

// Converts with the given from-Unicode callback; false when the conversion failed.
bool encodeCp932With(const QString& text, UConverterFromUCallback callback, QByteArray* out) {
    UConverter* converter = cp932Converter();
    if (!converter)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, callback, nullptr, nullptr, nullptr, &error);
    out->resize(text.size() * 2 + 1);
    const int32_t length = ucnv_fromUChars(converter, out->data(), int32_t(out->size()),
                                           reinterpret_cast<const UChar*>(text.constData()),
                                           int32_t(text.size()), &error);
    if (U_FAILURE(error)) {
        out->clear();
        return false;
    }
    out->truncate(length);
    return true;
}

bool encodeCp932(const QString& text, QByteArray* out) {
    if (encodeCp932With(text, UCNV_FROM_U_CALLBACK_STOP, out))
        return decodeCp932(*out) == text;
    encodeCp932With(text, UCNV_FROM_U_CALLBACK_SUBSTITUTE, out);
    return false;
}

QStringConverter::Encoding qtEncoding(ProfileEncoding encoding) {
    switch (encoding) {
    case ProfileEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case ProfileEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    default:
        return QStringConverter::Utf8;
    }
}

bool isValidUtf8WithNonAscii(const QByteArray& bytes) {
    bool nonAscii = false;
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (!nonAscii)
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

DetectedProfileEncoding DetectProfileEncoding(const QByteArray& bytes) {
    if (bytes.startsWith(Utf8Bom))
        return {ProfileEncoding::Utf8, Utf8Bom.size()};
    if (bytes.startsWith(Utf16LEBom))
        return {ProfileEncoding::Utf16LE, Utf16LEBom.size()};
    if (bytes.startsWith(Utf16BEBom))
        return {ProfileEncoding::Utf16BE, Utf16BEBom.size()};
    if (isValidUtf8WithNonAscii(bytes))
        return {ProfileEncoding::Utf8, 0};
    return {ProfileEncoding::Cp932, 0};
}

QString DecodeProfileText(ProfileEncoding encoding, const QByteArray& bytes) {
    if (encoding == ProfileEncoding::Cp932)
        return decodeCp932(bytes);
    // ConvertInitialBom: a U+FEFF at the start of a line is text, not a mark to drop.
    QStringDecoder decoder(qtEncoding(encoding), QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool EncodeProfileText(ProfileEncoding encoding, const QString& text, QByteArray* out) {
    if (encoding == ProfileEncoding::Cp932)
        return encodeCp932(text, out);
    QStringEncoder encoder(qtEncoding(encoding), QStringConverter::Flag::Stateless);
    *out = encoder.encode(text);
    return !encoder.hasError() && DecodeProfileText(encoding, *out) == text;
}

QByteArray ProfileByteOrderMark(ProfileEncoding encoding) {
    switch (encoding) {
    case ProfileEncoding::Utf8:
        return Utf8Bom;
    case ProfileEncoding::Utf16LE:
        return Utf16LEBom;
    case ProfileEncoding::Utf16BE:
        return Utf16BEBom;
    default:
        return {};
    }
}
