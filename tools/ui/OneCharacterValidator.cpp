/*
 * Cuts the input to its first code point and always reports the result as acceptable.
 */
#include "tools/ui/OneCharacterValidator.h"

#include <algorithm>

QValidator::State OneCharacterValidator::validate(QString& input, int& pos) const {
    qsizetype keep = 0;
    if (!input.isEmpty()) {
        const QChar first = input.front();
        if (first.isHighSurrogate() && input.size() >= 2 && input[1].isLowSurrogate()) {
            keep = 2;
        } else if (!first.isSurrogate()) {
            keep = 1;
        }
    }
    if (input.size() > keep) {
        input.truncate(keep);
        pos = std::min(pos, int(keep));
    }
    return Acceptable;
}
