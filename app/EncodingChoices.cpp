#include "app/EncodingChoices.h"

#include <algorithm>
#include <array>

namespace {

struct CharsetItem {
    const char16_t* caption;
    TextEncoding::Charset charset;
    bool byteOrderMark;
};

// A UTF-16 file always starts with its mark, so that it can be read back without guessing.
constexpr std::array<CharsetItem, 5> Charsets{{
    {u"Shift_JIS", TextEncoding::Charset::Cp932, false},
    {u"UTF-8", TextEncoding::Charset::Utf8, false},
    {u"UTF-8 (BOM付き)", TextEncoding::Charset::Utf8, true},
    {u"UTF-16 LE (BOM付き)", TextEncoding::Charset::Utf16LE, true},
    {u"UTF-16 BE (BOM付き)", TextEncoding::Charset::Utf16BE, true},
}};

struct LineBreakItem {
    const char16_t* caption;
    TextEncoding::LineBreak lineBreak;
};

constexpr std::array<LineBreakItem, 3> LineBreaks{{
    {u"CR+LF", TextEncoding::LineBreak::CrLf},
    {u"LF", TextEncoding::LineBreak::Lf},
    {u"CR", TextEncoding::LineBreak::Cr},
}};

} // namespace

QList<CommonDialog::Choice> EncodingChoices(const TextEncoding& current) {
    CommonDialog::Choice charset{QStringLiteral("文字コード:"), {}, 0};
    for (int i = 0; i < int(Charsets.size()); ++i) {
        charset.Items << QString::fromUtf16(Charsets[i].caption);
        // Only UTF-8 has an item with and one without the mark.
        if (Charsets[i].charset == current.charset &&
            (current.charset != TextEncoding::Charset::Utf8 ||
             Charsets[i].byteOrderMark == current.byteOrderMark)) {
            charset.Index = i;
        }
    }
    CommonDialog::Choice lineBreak{QStringLiteral("改行:"), {}, 0};
    for (int i = 0; i < int(LineBreaks.size()); ++i) {
        lineBreak.Items << QString::fromUtf16(LineBreaks[i].caption);
        if (LineBreaks[i].lineBreak == current.lineBreak) {
            lineBreak.Index = i;
        }
    }
    return {charset, lineBreak};
}

TextEncoding ChosenEncoding(const QList<CommonDialog::Choice>& choices) {
    TextEncoding chosen;
    if (choices.size() == 2) {
        const CharsetItem& charset =
            Charsets.at(std::clamp<int>(choices[0].Index, 0, Charsets.size() - 1));
        chosen.charset = charset.charset;
        chosen.byteOrderMark = charset.byteOrderMark;
        chosen.lineBreak =
            LineBreaks.at(std::clamp<int>(choices[1].Index, 0, LineBreaks.size() - 1)).lineBreak;
    }
    return chosen;
}
