#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tate/ui/VerticalPageView.h"
#include "tate/ui/frmTatePreview.h"
#include "tests/support/FakeServices.h"
#include "tests/support/PdfFile.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Paragraphs of an essay, each opening with a full-width space and taking two columns of
// manuscript paper: 12 of them fill one sheet and four columns of the next.
QString essay() {
    QStringList paragraphs;
    for (int i = 1; i <= 12; ++i) {
        paragraphs << QStringLiteral(
                          "　春はあけぼの。やうやう白くなりゆく山ぎは、少しあかりて第%1段。")
                          .arg(i);
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}

// What of the text a reader of the PDF should find, in order: the kanji, kana and digits (the
// blank cells and punctuation are left to the reader's judgement).
QString readable(const QString& text) {
    static const QRegularExpression other(QStringLiteral("[^\\p{Han}\\p{Hiragana}0-9]"));
    return QString(text).remove(other);
}

} // namespace

// A writer opens an essay, looks at it in the vertical preview as manuscript paper, turns a page,
// and prints it from the preview to a PDF file through the printer dialog. The manuscript sheets
// lie on their side; the printer stays upright for the ordinary print command.
TEST(VerticalPrintSession, anEssayPrintedAsManuscriptPaperReadsInOrderOnTwoPages) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("随筆.txt"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(essay().toUtf8());
    }
    const QString pdfPath = dir.filePath(QStringLiteral("縦書き.pdf"));
    FakeServices fakes;
    EditorServices services = fakes.services();
    services.printer = PdfPrinter(pdfPath);
    frmEditor window(services);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.OpenFromCommandLine(source);
    ASSERT_EQ(window.RitEditor->Text(), essay());

    ASSERT_TRUE(TriggerCommand(&window, "mnu_dis_tate"));
    auto* preview = window.findChild<frmTatePreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    preview->cboStyle->setCurrentIndex(preview->cboStyle->findText(QStringLiteral("原稿用紙")));
    QTest::keyClick(preview->picPages, Qt::Key_End);
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(preview->firstPage(), 0); // both pages in one spread

    fakes.dialog().acceptNext();
    QTest::mouseClick(preview->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(fakes.dialog().calls().size(), 1);
    EXPECT_EQ(fakes.dialog().calls().first().title, QStringLiteral("縦書きで印刷"));
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    ASSERT_TRUE(QFileInfo::exists(pdfPath));
    const PdfFile pdf(pdfPath);
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_FALSE(services.printer->Landscape());
    if (!PdfFile::toolsInstalled()) {
        GTEST_SKIP() << "poppler-utils is not installed: the PDF's text is not read";
    }
    const QImage sheet = pdf.render(1, 20);
    EXPECT_GT(sheet.width(), sheet.height());
    // Each page ends with its number, printed in the margin after the text.
    QString printed;
    for (int page = 1; page <= 2; ++page) {
        QString text = readable(pdf.rawText(page));
        ASSERT_TRUE(text.endsWith(QString::number(page))) << text.toStdString();
        text.chop(1);
        printed += text;
    }
    EXPECT_EQ(printed, readable(essay()));
}

TEST(VerticalPrintSession, cancellingThePrinterDialogPrintsNothing) {
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("縦書き.pdf"));
    FakeServices fakes;
    EditorServices services = fakes.services();
    services.printer = PdfPrinter(pdfPath);
    frmEditor window(services);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    TypeThroughInputMethod(window.RitEditor, QStringLiteral("たてがき"), QStringLiteral("縦書き"));
    fakes.dialog().cancelNext();
    QTest::keyClick(window.RitEditor, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fakes.dialog().calls().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(pdfPath));
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
}

// The preview stays open beside the editor and follows what is written, once the typing pauses.
TEST(VerticalPrintSession, theOpenPreviewFollowsTheEditing) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    TypeThroughInputMethod(window.RitEditor, QStringLiteral("たてがき"), QStringLiteral("縦書き"));
    ASSERT_TRUE(TriggerCommand(&window, "mnu_dis_tate"));
    auto* preview = window.findChild<frmTatePreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->counted(); }, 5000));
    EXPECT_EQ(preview->pageCount(), 1);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    QTest::keyClick(window.RitEditor, Qt::Key_End);
    window.RitEditor->setSelText(essay().repeated(4));
    EXPECT_EQ(preview->pageCount(), 1); // not while the writer is still at it
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return preview->counted() && preview->pageCount() > 1; }, 5000));

    // Opening it again brings the same window forward.
    ASSERT_TRUE(TriggerCommand(&window, "mnu_dis_tate"));
    EXPECT_EQ(window.findChildren<frmTatePreview*>().size(), 1);
}
