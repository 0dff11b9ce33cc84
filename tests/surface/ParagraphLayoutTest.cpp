// Paragraph indents and spacing in the editing area: drawn by its layout, kept by editing,
// carried by copy and paste inside the program.
#include "editor/formats/Rtf.h"
#include "editor/surface/CopiedParagraphs.h"
#include "editor/surface/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// A shown area with one long paragraph, indented and spaced as the RTF says, and one plain one.
struct IndentedArea {
    explicit IndentedArea(const QByteArray& paragraph) {
        box.resize(400, 300);
        box.show();
        const QString words = QStringLiteral("word ").repeated(60);
        const QByteArray rtf = "{\\rtf1\\ansi " + paragraph + " " + words.toLatin1() +
                               "\\par\\pard " + words.toLatin1() + "}";
        EXPECT_TRUE(ReadRtf(rtf, *box.document()));
        QCoreApplication::processEvents();
    }
    QTextBlock indented() const { return box.document()->firstBlock(); }
    QTextBlock plain() const { return box.document()->lastBlock(); }
    QRectF rect(const QTextBlock& block) const {
        return box.document()->documentLayout()->blockBoundingRect(block);
    }
    RichTextBox box;
};

qreal lineX(const QTextBlock& block, int line) {
    return block.layout()->lineAt(line).position().x();
}

} // namespace

TEST(ParagraphLayout, indentsPlaceAndWrapTheLines) {
    IndentedArea area("\\pard\\li1440\\fi-720\\ri1440");
    const QTextBlock indented = area.indented();
    const QTextBlock plain = area.plain();
    area.rect(indented);
    area.rect(plain);
    ASSERT_GT(indented.layout()->lineCount(), 2);
    const qreal margin = area.box.document()->documentMargin();
    EXPECT_DOUBLE_EQ(lineX(indented, 0), margin + 48) << "hanging: left indent less 48 px";
    EXPECT_DOUBLE_EQ(lineX(indented, 1), margin + 96);
    EXPECT_DOUBLE_EQ(lineX(plain, 1), margin);
    EXPECT_LT(indented.layout()->lineAt(1).width(), plain.layout()->lineAt(1).width() - 190)
        << "the left and right indents narrow the lines";
    EXPECT_GT(indented.lineCount(), plain.lineCount()) << "narrower lines wrap into more";
    EXPECT_EQ(area.box.document()->lineCount(), indented.lineCount() + plain.lineCount());
}

TEST(ParagraphLayout, spacingAddsToTheParagraphsHeightAndTheCaretFollowsTheLayout) {
    IndentedArea spaced("\\pard\\sb300\\sa600");
    IndentedArea unspaced("\\pard");
    const QRectF with = spaced.rect(spaced.indented());
    const QRectF without = unspaced.rect(unspaced.indented());
    EXPECT_NEAR(with.height() - without.height(), 60, 0.5);
    EXPECT_DOUBLE_EQ(spaced.indented().layout()->lineAt(0).y(), 20);

    // Typing in the paragraph lays it out again within the same indents and spacing.
    IndentedArea typed("\\pard\\li1440\\sb300");
    QTest::keyClick(&typed.box, Qt::Key_X);
    typed.rect(typed.indented());
    EXPECT_DOUBLE_EQ(lineX(typed.indented(), 0), typed.box.document()->documentMargin() + 96);
    EXPECT_DOUBLE_EQ(typed.indented().layout()->lineAt(0).y(), 20);
}

TEST(ParagraphLayout, enterKeepsTheParagraphFormatAndSaveWritesIt) {
    IndentedArea area("\\pard\\li720\\fi-360\\sa120");
    QTextCursor end(area.indented());
    end.movePosition(QTextCursor::EndOfBlock);
    area.box.setTextCursor(end);
    QTest::keyClick(&area.box, Qt::Key_Return);
    QTest::keyClicks(&area.box, QStringLiteral("next"));
    const QTextBlock next = area.indented().next();
    EXPECT_EQ(next.text(), QStringLiteral("next"));
    EXPECT_DOUBLE_EQ(next.blockFormat().leftMargin(), 48);
    const QByteArray saved = WriteRtf(*area.box.document());
    EXPECT_TRUE(saved.contains("\\pard\\li720\\fi-360\\sa120")) << saved.constData();
}

// Lines copied inside the program take their paragraph formats along; a paste in the middle of a
// line leaves that line's own format, and text from elsewhere takes none.
TEST(ParagraphLayout, copyAndPasteInsideTheProgramKeepTheParagraphs) {
    RichTextBox box;
    ASSERT_TRUE(ReadRtf("{\\rtf1\\ansi \\pard\\li720\\sb100 one\\par\\pard\\qc\\ri300 two\\par"
                        "\\pard plain\\par}",
                        *box.document()));
    box.setSelStart(0);
    box.setSelLength(8); // "one", CR LF, "two"
    box.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo"));

    box.setSelStart(10 + 5); // the end of "plain"
    QTest::keyClick(&box, Qt::Key_Return);
    box.paste();
    QTextBlock pasted = box.document()->findBlockByNumber(3);
    ASSERT_EQ(pasted.text(), QStringLiteral("one"));
    EXPECT_DOUBLE_EQ(pasted.blockFormat().leftMargin(), 48);
    EXPECT_DOUBLE_EQ(pasted.blockFormat().topMargin(), 100 / 15.0);
    EXPECT_EQ(pasted.next().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(pasted.next().blockFormat().rightMargin(), 20);

    box.setSelStart(12); // inside "plain"
    EXPECT_TRUE(box.PasteFrom(QGuiApplication::clipboard()->mimeData()));
    const QTextBlock split = box.document()->findBlockByNumber(2);
    EXPECT_EQ(split.text(), QStringLiteral("plone"));
    EXPECT_DOUBLE_EQ(split.blockFormat().leftMargin(), 0) << "the line it began in keeps its own";
    EXPECT_EQ(split.next().text(), QStringLiteral("twoain"));
    EXPECT_EQ(split.next().blockFormat().alignment(), Qt::AlignHCenter);

    // Another program's text, even beside paragraphs copied here for other text, takes none.
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(CopiedParagraphsType);
    ASSERT_FALSE(copied.isEmpty());
    auto* other = new QMimeData;
    other->setText(QStringLiteral("one\r\ntwo!"));
    other->setData(CopiedParagraphsType, copied);
    QGuiApplication::clipboard()->setMimeData(other);
    box.setText(QString());
    box.paste();
    EXPECT_DOUBLE_EQ(box.document()->firstBlock().blockFormat().leftMargin(), 0);
}

// A list label's tab reaches the hanging indent, where the item's wrapped lines begin.
TEST(ParagraphLayout, theLabelsTabReachesTheHangingIndent) {
    IndentedArea area("\\pard\\li720\\fi-360{\\listtext 1.\\tab}");
    const QTextBlock item = area.indented();
    area.rect(item);
    ASSERT_TRUE(item.text().startsWith(QStringLiteral("1.\t")));
    const QTextLine first = item.layout()->lineAt(0);
    EXPECT_DOUBLE_EQ(first.cursorToX(3), lineX(item, 1)); // in the layout's coordinates
}

// A file goes into the view's new document while the layout looks away; once shown, the layout
// counts every line, so the scroll bar reaches the last one and Ctrl+End shows it.
TEST(ParagraphLayout, aLoadedFileCountsEveryLineForScrolling) {
    QTemporaryDir folder;
    for (const auto& [name, bytes, kind] :
         {std::tuple{"lines.txt", QByteArray("line\r\n").repeated(3000) + "last",
                     RichTextBox::FileKind::Text},
          std::tuple{"lines.rtf", "{\\rtf1 " + QByteArray("line\\par ").repeated(3000) + "last}",
                     RichTextBox::FileKind::Rtf}}) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        RichTextBox box;
        box.resize(400, 300);
        box.show();
        ASSERT_TRUE(box.LoadFile(path, kind)) << name;
        QCoreApplication::processEvents();
        EXPECT_GE(box.verticalScrollBar()->maximum(), 2900) << name;
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(box.textCursor().block().text(), QStringLiteral("last")) << name;
        const QRect caret = box.cursorRect();
        EXPECT_TRUE(box.viewport()->rect().contains(caret.center())) << name;
    }
}
