#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <optional>

class QMimeData;
class QTextCursor;

// The paragraph formats (alignment, indents, spacing) of text copied inside the program travel
// with its plain text, as RTF under a type of the program's own, so that pasting it gives the
// pasted lines their paragraphs back. Other programs see only the plain text.
extern const QString CopiedParagraphsType;

// Puts the paragraph formats of the lines the selection touches into the data.
void PutCopiedParagraphs(QMimeData* data, const QTextCursor& selection);

// The paragraph formats carried for exactly `text` (its lines in order), or no value when the
// data carries none, or carries them for other text (the clipboard changed hands since).
std::optional<QList<QTextBlockFormat>> TakeCopiedParagraphs(const QMimeData* data,
                                                            const QString& text);
