#include "editor/formats/RtfTokenizer.h"

#include <array>

namespace {

inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::Token RtfTokenizer::next() {
    Token t;
    while (p_ < end_) {
        const char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            t.kind = Kind::GroupStart;
            return t;
        case '}':
            ++p_;
            t.kind = Kind::GroupEnd;
            return t;
        case '\\':
            return word();
        case '\r':
        case '\n':
        case '\0':
            ++p_; // line ends in the source are not text; NULs are dropped
            continue;
        default: {
            const char* start = p_;
            ++p_;
            while (p_ < end_) {
                const char d = *p_;
                if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n' || d == '\0')
                    break;
                ++p_;
            }
            t.kind = Kind::Text;
            t.text = std::string_view(start, size_t(p_ - start));
            return t;
        }
        }
    }
    return t;
}

RtfTokenizer::Token RtfTokenizer::word() {
    Token t;
    ++p_; // the backslash
    if (p_ >= end_) {
        t.kind = Kind::End;
        return t;
    }
    const char c = *p_;
    if (isLetter(c)) {
        const char* start = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        t.kind = Kind::Word;
        t.text = std::string_view(start, size_t(p_ - start));
        if (p_ < end_ && (*p_ == '-' || isDigit(*p_))) {
            bool negative = false;
            const char* q = p_;
            if (*q == '-') {
                negative = true;
                ++q;
            }
            if (q < end_ && isDigit(*q)) {
                long long value = 0;
                while (q < end_ && isDigit(*q)) {
                    if (value < 100000000000LL)
                        value = value * 10 + (*q - '0');
                    ++q;
                }
                if (negative)
                    value = -value;
                if (value > 2147483647LL)
                    value = 2147483647LL;
                if (value < -2147483647LL)
                    value = -2147483647LL;
                t.hasParam = true;
                t.param = int(value);
                p_ = q;
            }
            // A lone '-' is not a parameter; it stays as text.
        }
        if (p_ < end_ && *p_ == ' ')
            ++p_; // the delimiter belongs to the control word
        return t;
    }
    if (c == '\'') {
        ++p_;
        const int hi = p_ < end_ ? hexValue(*p_) : -1;
        const int lo = p_ + 1 < end_ ? hexValue(p_[1]) : -1;
        if (hi >= 0 && lo >= 0) {
            p_ += 2;
            t.kind = Kind::Hex;
            t.param = hi * 16 + lo;
            return t;
        }
        // Malformed escape (\'3?): swallow up to two characters that are not RTF syntax.
        for (int i = 0; i < 2 && p_ < end_; ++i) {
            const char d = *p_;
            if (d == '\\' || d == '{' || d == '}')
                break;
            ++p_;
        }
        t.kind = Kind::BadHex;
        return t;
    }
    ++p_;
    if (c == '\r' || c == '\n') {
        // Backslash + line end is a paragraph mark (Cocoa writers end lines this way).
        if (c == '\r' && p_ < end_ && *p_ == '\n')
            ++p_;
        t.kind = Kind::Word;
        t.text = std::string_view("par");
        return t;
    }
    t.kind = Kind::Symbol;
    t.param = static_cast<unsigned char>(c);
    return t;
}

void RtfTokenizer::skipBytes(long long n) {
    if (n <= 0)
        return;
    const long long left = end_ - p_;
    p_ += n < left ? n : left;
}

void RtfTokenizer::takeHexRun(std::string& out) {
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = static_cast<signed char>(hexValue(char(c)));
        return t;
    }();
    const char* p = p_;
    while (p < end_) {
        if (*p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        if (end_ - p < 4 || p[0] != '\\' || p[1] != '\'')
            break;
        const int hi = table[static_cast<unsigned char>(p[2])];
        const int lo = table[static_cast<unsigned char>(p[3])];
        if ((hi | lo) < 0)
            break;
        out.push_back(char(hi << 4 | lo));
        p += 4;
        p_ = p; // line ends after the last escape stay for next()
    }
}
