#include "editor/surface/CarriesFormatting.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool indentedOrSpaced(const QTextBlockFormat& format) {
    return format.leftMargin() != 0 || format.rightMargin() != 0 || format.textIndent() != 0 ||
           format.topMargin() != 0 || format.bottomMargin() != 0;
}

bool alignedOtherThanLeft(const QTextBlockFormat& format) {
    if (!format.hasProperty(QTextFormat::BlockAlignment)) {
        return false;
    }
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    return horizontal != Qt::AlignLeft && horizontal != Qt::AlignLeading && horizontal != 0;
}

bool looksOtherThanBase(const QTextCharFormat& format, const QFont& base) {
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().color() != QColor(Qt::black)) {
        return true;
    }
    const QFont font = format.font().resolve(base);
    return font.family() != base.family() || font.pointSizeF() != base.pointSizeF() ||
           font.bold() != base.bold() || font.italic() != base.italic() ||
           font.underline() != base.underline() || font.strikeOut() != base.strikeOut();
}

} // namespace

bool CarriesFormatting(const QTextDocument& document) {
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (alignedOtherThanLeft(block.blockFormat()) || indentedOrSpaced(block.blockFormat())) {
            return true;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (looksOtherThanBase(it.fragment().charFormat(), base)) {
                return true;
            }
        }
    }
    return false;
}
