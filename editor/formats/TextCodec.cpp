#include "editor/formats/TextCodec.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr std::uint8_t NotLead = 0xFF;
constexpr std::uint16_t NoCode = 0xFFFF; // no byte sequence in code page 932 is 0xFFFF

// The lead bytes of code page 932's two-byte characters, and the bytes that can follow them.
constexpr bool isLeadByte(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool isTrailByte(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
constexpr int LeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's windows-31j converter, set to report every unmapped or illegal sequence as an error and to
// use no one-way "best fit" mappings from Unicode, so that only characters that come back
// unchanged are written. Null if ICU has no such converter: then only ASCII converts.
Converter openCp932() {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setFallback(converter.get(), false);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// Bytes to UTF-16: one entry per single byte, and one row of 256 per lead byte. Every character of
// code page 932 is in the BMP, so one UTF-16 unit holds each. Replacement marks what is not valid.
struct DecodeTables {
    std::array<char16_t, 256> single{};
    std::array<std::uint8_t, 256> leadRow{};
    std::array<std::array<char16_t, 256>, LeadCount> pair{};

    DecodeTables() {
        single.fill(Replacement);
        leadRow.fill(NotLead);
        for (auto& row : pair)
            row.fill(Replacement);
        for (unsigned b = 0; b < 0x80; ++b)
            single[b] = char16_t(b);

        const Converter converter = openCp932();
        int row = 0;
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
            if (isLeadByte(lead)) {
                leadRow[lead] = std::uint8_t(row);
                if (converter) {
                    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                        if (isTrailByte(trail))
                            pair[row][trail] =
                                decodeOne(converter.get(), {char(lead), char(trail)});
                    }
                }
                ++row;
            } else if (converter) {
                single[lead] = decodeOne(converter.get(), {char(lead)});
            }
        }
    }

    // The character of a single byte (below 0x100) or a two-byte code (lead byte high).
    char16_t decode(std::uint16_t bytes) const {
        if (bytes < 0x100)
            return single[bytes];
        const std::uint8_t row = leadRow[bytes >> 8];
        return row == NotLead ? Replacement : pair[row][bytes & 0xFF];
    }

    static char16_t decodeOne(UConverter* converter, std::initializer_list<char> bytes) {
        UChar out[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int length =
            ucnv_toUChars(converter, out, 4, bytes.begin(), int(bytes.size()), &status);
        if (U_FAILURE(status) || length != 1 || QChar::isSurrogate(out[0]))
            return Replacement;
        return out[0];
    }
};

const DecodeTables& decodeTables() {
    static const auto tables = std::make_unique<const DecodeTables>();
    return *tables;
}

// UTF-16 unit to code page 932: a single byte (below 0x100), a two-byte code (lead byte high), or
// NoCode. Surrogates are all NoCode; the encoder decides how many units a lost character spans.
struct EncodeTables {
    std::array<std::uint16_t, 0x10000> code{};

    EncodeTables() {
        code.fill(NoCode);
        for (unsigned c = 0; c < 0x80; ++c)
            code[c] = std::uint16_t(c);

        const Converter converter = openCp932();
        if (!converter)
            return;
        // Only characters that some code reads as are asked for, and only codes that read back
        // as the same character are kept: ICU also maps a few private-use characters one way to
        // ordinary ones. Where several codes read as one character, ICU's choice is kept.
        const DecodeTables& decode = decodeTables();
        const auto ask = [&](char16_t c) {
            if (c == Replacement || code[c] != NoCode)
                return;
            const std::uint16_t bytes = encodeOne(converter.get(), c);
            if (bytes != NoCode && decode.decode(bytes) == c)
                code[c] = bytes;
        };
        for (unsigned b = 0x80; b < 0x100; ++b)
            ask(decode.single[b]);
        for (const auto& row : decode.pair) {
            for (const char16_t c : row)
                ask(c);
        }

        // Strict Shift_JIS reads these characters from bytes that code page 932 reads as others;
        // writing them to those bytes keeps the character that a Shift_JIS reader sees.
        constexpr std::pair<char16_t, std::uint16_t> jisReadings[] = {
            {0x00A5, 0x5C},   {0x203E, 0x7E},   {0x301C, 0x8160}, {0x2016, 0x8161},
            {0x2212, 0x817C}, {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00AC, 0x81CA},
        };
        for (const auto& [character, bytes] : jisReadings) {
            if (code[character] == NoCode)
                code[character] = bytes;
        }
    }

    static std::uint16_t encodeOne(UConverter* converter, char16_t c) {
        const UChar in[1] = {c};
        char out[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter);
        const int length = ucnv_fromUChars(converter, out, 4, in, 1, &status);
        if (U_FAILURE(status))
            return NoCode;
        if (length == 1)
            return std::uint8_t(out[0]);
        if (length == 2 && isLeadByte(std::uint8_t(out[0])))
            return std::uint16_t(std::uint8_t(out[0]) << 8 | std::uint8_t(out[1]));
        return NoCode;
    }
};

const EncodeTables& encodeTables() {
    static const auto tables = std::make_unique<const EncodeTables>();
    return *tables;
}

// Copies the run of ASCII bytes at in (up to end) to out as UTF-16; returns how many it copied.
std::size_t widenAscii(const std::uint8_t* in, const std::uint8_t* end, char16_t* out) {
    const std::uint8_t* const start = in;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - in >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const unsigned nonAscii = unsigned(_mm_movemask_epi8(bytes));
        if (nonAscii != 0) {
            const unsigned run = unsigned(__builtin_ctz(nonAscii));
            for (unsigned i = 0; i < run; ++i)
                out[i] = in[i];
            return std::size_t(in - start) + run;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        in += 16;
        out += 16;
    }
#endif
    while (in < end && *in < 0x80)
        *out++ = *in++;
    return std::size_t(in - start);
}

// Copies the run of ASCII units at in (up to end) to out as bytes; returns how many it copied.
std::size_t narrowAscii(const char16_t* in, const char16_t* end, std::uint8_t* out) {
    const char16_t* const start = in;
#if defined(__SSE2__)
    const __m128i highBits = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (end - in >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i isAscii = _mm_cmpeq_epi16(_mm_and_si128(units, highBits), zero);
        if (_mm_movemask_epi8(isAscii) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        in += 8;
        out += 8;
    }
#endif
    while (in < end && *in < 0x80)
        *out++ = std::uint8_t(*in++);
    return std::size_t(in - start);
}

} // namespace

QString DecodeCp932(const QByteArray& bytes) {
    const DecodeTables& tables = decodeTables();

    // Each byte gives at most one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const outStart = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = outStart;
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto* const end = in + bytes.size();

    while (in < end) {
        const std::uint8_t b = *in;
        if (b < 0x80) {
            const std::size_t run = widenAscii(in, end, out);
            in += run;
            out += run;
            continue;
        }
        const std::uint8_t row = tables.leadRow[b];
        if (row == NotLead) {
            *out++ = tables.single[b];
            ++in;
        } else if (end - in < 2) {
            *out++ = Replacement; // a lead byte cut off by the end of the input
            ++in;
        } else {
            const std::uint8_t trail = in[1];
            const char16_t c = tables.pair[row][trail];
            *out++ = c;
            in += 2;
            // An ASCII byte after a lead byte that does not pair with it decodes on its own. (A
            // branch, not a computed step: the next character must not wait for this lookup.)
            if (Q_UNLIKELY(c == Replacement) && trail < 0x80)
                --in;
        }
    }
    text.truncate(qsizetype(out - outStart));
    return text;
}

QByteArray EncodeCp932(const QString& text, int* unrepresentable) {
    const EncodeTables& tables = encodeTables();

    // Each UTF-16 unit gives at most two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    auto* const outStart = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::uint8_t* out = outStart;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = in + text.size();
    int lost = 0;

    while (in < end) {
        const char16_t c = *in;
        if (c < 0x80) {
            const std::size_t run = narrowAscii(in, end, out);
            in += run;
            out += run;
            continue;
        }
        const std::uint16_t code = tables.code[c];
        if (code < 0x100) {
            *out++ = std::uint8_t(code);
            ++in;
        } else if (code != NoCode) {
            *out++ = std::uint8_t(code >> 8);
            *out++ = std::uint8_t(code);
            ++in;
        } else {
            // One "?" per character: a surrogate pair is one character.
            const bool pair =
                QChar::isHighSurrogate(c) && end - in >= 2 && QChar::isLowSurrogate(in[1]);
            in += pair ? 2 : 1;
            *out++ = '?';
            ++lost;
        }
    }
    bytes.truncate(qsizetype(out - outStart));
    if (unrepresentable)
        *unrepresentable = lost;
    return bytes;
}
