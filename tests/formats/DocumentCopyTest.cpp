#include "editor/formats/DocumentCopy.h"
#include "editor/formats/Rtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A document with what a copy must carry: runs of colour, font, size, bold, italic and underline,
// inside lines and across line breaks; aligned paragraphs; empty lines, one with its own format;
// Japanese and a character outside the BMP; and an empty last line.
void fillFormatted(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    QTextCharFormat big;
    big.setFontPointSize(20);
    big.setFontFamilies({QStringLiteral("IPAGothic")});
    QTextCharFormat styled;
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    cursor.insertText(QStringLiteral("plain "));
    cursor.insertText(QStringLiteral("赤い字\n続き"), red);
    cursor.insertText(QStringLiteral(" and 𠮷"), big);
    cursor.insertBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("中央"), styled);
    cursor.insertBlock();
    cursor.setBlockCharFormat(big); // an empty line of its own size
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    cursor.insertText(QStringLiteral("右"), red);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

} // namespace

TEST(DocumentCopy, aDocumentRebuiltFromItsCopyWritesTheSameRtf) {
    const std::function<void(QTextDocument&)> documents[] = {
        [](QTextDocument&) {},
        [](QTextDocument& d) { d.setPlainText(QStringLiteral("一行")); },
        [](QTextDocument& d) { d.setPlainText(QStringLiteral("\n\nabc\n")); },
        fillFormatted,
    };
    for (const auto& make : documents) {
        QTextDocument original;
        make(original);
        QTextDocument rebuilt;
        DocumentCopy::Of(original).fill(rebuilt);
        EXPECT_EQ(rebuilt.toRawText(), original.toRawText());
        EXPECT_EQ(rebuilt.blockCount(), original.blockCount());
        EXPECT_EQ(WriteRtf(rebuilt), WriteRtf(original));
    }
}

// The copy is taken on the document's thread and rebuilt and written on another.
TEST(DocumentCopy, isRebuiltAndWrittenOnAnotherThread) {
    QTextDocument original;
    fillFormatted(original);
    const DocumentCopy copy = DocumentCopy::Of(original);
    QByteArray written;
    std::thread worker([&] {
        QTextDocument rebuilt;
        copy.fill(rebuilt);
        written = WriteRtf(rebuilt);
    });
    worker.join();
    EXPECT_EQ(written, WriteRtf(original));
}
