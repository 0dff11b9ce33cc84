#include "editor/surface/PastableText.h"

#include "editor/formats/Rtf.h"

#include <QMimeData>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace {

// The names under which programs put RTF on the clipboard, compared without case and without
// parameters such as a charset.
bool isRtfFormat(const QString& format) {
    const QString type = format.section(QLatin1Char(';'), 0, 0).trimmed();
    for (const char* name : {"text/rtf", "application/rtf", "text/richtext"}) {
        if (type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool OffersPastableText(const QMimeData* data) {
    if (!data) {
        return false;
    }
    if (data->hasText()) {
        return true;
    }
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(), isRtfFormat);
}

std::optional<QString> PastableText(const QMimeData* data) {
    if (!data) {
        return std::nullopt;
    }
    if (data->hasText()) {
        return data->text();
    }
    for (const QString& format : data->formats()) {
        if (!isRtfFormat(format)) {
            continue;
        }
        QTextDocument document;
        if (ReadRtf(data->data(format), document)) {
            return document.toPlainText();
        }
    }
    return std::nullopt;
}
