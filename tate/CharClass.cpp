#include "tate/CharClass.h"

#include <QStringView>

namespace {

bool inList(char32_t c, QStringView list) {
    for (const QChar ch : list) {
        if (ch.unicode() == c) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace CharClass {

bool NoColumnStart(char32_t c) {
    return SmallKana(c) || inList(c, u"、。，．,.）〕］｝〉》」』】〙〗〟’”｠»)]}"
                                     u"ー々〻ゝゞヽヾ・：；:;？！?!‼⁇⁈⁉゠–〜～…‥");
}

bool NoColumnEnd(char32_t c) {
    return inList(c, u"（〔［｛〈《「『【〘〖〝‘“｟«([{");
}

bool Hangs(char32_t c) {
    return inList(c, u"、。，．");
}

bool SmallKana(char32_t c) {
    return inList(
        c, u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
}

bool TurnsWithoutVerticalForm(char32_t c) {
    return inList(c, u"（〔［｛〈《「『【〘〖〝〟）〕］｝〉》」』】〙〗｟｠ー―—‐－～〜…‥＝＿");
}

bool Sideways(char32_t c) {
    return c > 0x20 && c < 0x7F;
}

bool AsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

} // namespace CharClass
