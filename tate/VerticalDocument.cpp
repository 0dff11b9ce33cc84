#include "tate/VerticalDocument.h"

#include "editor/formats/ParagraphPieces.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

class StyleTable {
public:
    explicit StyleTable(QList<VerticalDocument::Style>& styles)
        : styles_(styles) {}

    int indexOf(const QFont& font, const QColor& colour) {
        const QString key = font.key() + QLatin1Char('|') + colour.name(QColor::HexArgb);
        const auto found = index_.constFind(key);
        if (found != index_.cend()) {
            return *found;
        }
        styles_.append({font, colour});
        index_.insert(key, int(styles_.size() - 1));
        return int(styles_.size() - 1);
    }

private:
    QList<VerticalDocument::Style>& styles_;
    QHash<QString, int> index_;
};

QColor textColour(const QTextCharFormat& format) {
    const QBrush brush = format.foreground();
    return brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
}

} // namespace

VerticalDocument VerticalDocument::FromTextDocument(const QTextDocument& document) {
    VerticalDocument result;
    StyleTable table(result.styles);
    const QFont base = document.defaultFont();
    table.indexOf(base, Qt::black);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (ParagraphPieces::Continues(block)) {
            // A piece of a long paragraph goes on the paragraph before.
            Paragraph& paragraph = result.paragraphs.last();
            const int offset = int(paragraph.text.size());
            paragraph.text += block.text();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                paragraph.runs.append(
                    {offset + fragment.position() - block.position(), fragment.length(),
                     table.indexOf(format.font().resolve(base), textColour(format))});
            }
            continue;
        }
        Paragraph paragraph;
        paragraph.text = block.text();
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
            paragraph.placement = Placement::Foot;
        } else if (alignment & Qt::AlignHCenter) {
            paragraph.placement = Placement::Middle;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            paragraph.runs.append({fragment.position() - block.position(), fragment.length(),
                                   table.indexOf(format.font().resolve(base), textColour(format))});
        }
        if (paragraph.runs.isEmpty()) {
            const QTextCharFormat format = block.charFormat();
            paragraph.runs.append(
                {0, 0, table.indexOf(format.font().resolve(base), textColour(format))});
        }
        result.paragraphs.append(std::move(paragraph));
    }
    return result;
}

VerticalDocument VerticalDocument::FromPlainText(const QString& text, const QFont& font) {
    VerticalDocument result;
    result.styles.append({font, Qt::black});
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        result.paragraphs.append({line, {{0, int(line.size()), 0}}});
    }
    return result;
}
