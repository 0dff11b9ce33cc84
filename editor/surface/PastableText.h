#pragma once

#include <QString>
#include <optional>

class QMimeData;

// The plain text that a paste puts in place of the selection: the clipboard's plain text when it
// has any, else the text held in its RTF (offered as text/rtf, application/rtf or
// text/richtext). No value when the data holds neither, or only RTF that cannot be read.
std::optional<QString> PastableText(const QMimeData* data);

// Whether the data holds plain text or RTF, without reading the RTF: what may be pasted.
bool OffersPastableText(const QMimeData* data);
