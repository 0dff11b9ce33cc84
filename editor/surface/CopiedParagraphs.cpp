#include "editor/surface/CopiedParagraphs.h"

#include "editor/formats/Rtf.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const QString CopiedParagraphsType = QStringLiteral("application/x-fumikko-paragraphs");

namespace {

// Lines as a document holds them: every kind of line break as one LF.
QString withLineFeeds(QString text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\u2028\u2029]"));
    return text.replace(breaks, QStringLiteral("\n"));
}

} // namespace

void PutCopiedParagraphs(QMimeData* data, const QTextCursor& selection) {
    const QTextDocument* source = selection.document();
    QTextDocument copied;
    copied.setPlainText(withLineFeeds(selection.selectedText()));
    QTextBlock from = source->findBlock(selection.selectionStart());
    QTextCursor to(&copied);
    for (QTextBlock block = copied.begin(); block.isValid() && from.isValid();
         block = block.next(), from = from.next()) {
        to.setPosition(block.position());
        to.setBlockFormat(from.blockFormat());
    }
    data->setData(CopiedParagraphsType, WriteRtf(copied));
}

std::optional<QList<QTextBlockFormat>> TakeCopiedParagraphs(const QMimeData* data,
                                                            const QString& text) {
    if (!data || !data->hasFormat(CopiedParagraphsType)) {
        return std::nullopt;
    }
    QTextDocument copied;
    if (!ReadRtf(data->data(CopiedParagraphsType), copied)) {
        return std::nullopt;
    }
    QStringList lines;
    QList<QTextBlockFormat> formats;
    for (QTextBlock block = copied.begin(); block.isValid(); block = block.next()) {
        lines << block.text();
        formats << block.blockFormat();
    }
    if (lines.join(QLatin1Char('\n')) != withLineFeeds(text)) {
        return std::nullopt;
    }
    return formats;
}
