#include "app/frmEditor.h"
#include "editor/frmAbout.h"
#include "editor/frmPrint.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/PdfFile.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QFileInfo>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool anyColouredPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.hsvSaturation() > 40 && pixel.value() > 40) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// A user writes a short Japanese document with a red, large second line, keeps the window on top,
// prints with Ctrl+P to a PDF file, then opens the About window with F1, follows its link and
// closes it, and leaves.
TEST(PrintSession, printAJapaneseDocumentToPdfThenVisitTheAboutWindow) {
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("印刷.pdf"));
    FakeServices fakes;
    EditorServices services = fakes.services();
    services.printer = PdfPrinter(pdfPath);
    frmEditor window(services);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    QWidget* area = window.RitEditor;
    auto* onTop = window.findChild<QAction*>(QStringLiteral("mnu_dis_top"));

    TypeThroughInputMethod(area, QStringLiteral("ふみっこでいんさつ"),
                           QStringLiteral("ふみっこで印刷します。"));
    QTest::keyClick(area, Qt::Key_Return);
    TypeThroughInputMethod(area, QStringLiteral("あかくておおきなじ"),
                           QStringLiteral("赤くて大きな字"));
    QTest::keyClick(area, Qt::Key_Return);
    TypeThroughInputMethod(area, QStringLiteral("きごう"),
                           QStringLiteral("全角ＡＢＣ、半角ｶﾀｶﾅ、記号①㈱〒"));
    QTest::keyClick(area, Qt::Key_Up);
    QTest::keyClick(area, Qt::Key_Home);
    QTest::keyClick(area, Qt::Key_End, Qt::ShiftModifier);
    window.RitEditor->setSelColor(0x0000FF);
    window.RitEditor->setSelFontSize(28);
    window.RitEditor->setSelBold(true);
    const QStringList document = window.RitEditor->Text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(document.size(), 3);

    TriggerCommand(&window, "mnu_dis_top");
    ASSERT_TRUE(onTop->isChecked());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();

    fakes.dialog().acceptNext();
    QTest::keyClick(area, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(fakes.dialog().calls().size(), 1);
    EXPECT_EQ(fakes.dialog().calls().first().title, QStringLiteral("印刷"));
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.findChild<frmPrint*>(), nullptr);
    ASSERT_TRUE(QFileInfo::exists(pdfPath));
    const PdfFile pdf(pdfPath);
    EXPECT_EQ(pdf.pageCount(), 1);

    if (PdfFile::toolsInstalled()) {
        EXPECT_EQ(pdf.lines(1), document);
        // One font, the one the base font comes out as, and black ink only.
        QFont base(QStringLiteral("ＭＳ Ｐゴシック"));
        base.setPointSizeF(11.25);
        const QString family = QFontInfo(base).family();
        const QStringList fonts = pdf.fonts();
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts) {
            EXPECT_EQ(font, QString(family).remove(QLatin1Char(' '))) << font.toStdString();
        }
        const QImage page = pdf.render(1, 100);
        ASSERT_FALSE(page.isNull());
        EXPECT_FALSE(anyColouredPixel(page));
    } else {
        std::cout << "poppler-utils is not installed: the PDF's text is not read\n";
    }

    // About opens over the editor; its link goes to the opener and the window stays.
    QTest::keyClick(area, Qt::Key_F1);
    auto* about = window.findChild<frmAbout*>();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isVisible());
    QTest::mouseClick(about->Label4, Qt::LeftButton, {}, about->Label4->rect().center());
    EXPECT_EQ(fakes.opener().opened(), QStringList{frmAbout::HomePage});
    EXPECT_TRUE(about->isVisible());
    QTest::mouseClick(about->Close_img, Qt::LeftButton, {}, about->Close_img->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<frmAbout*>(), nullptr);

    fakes.messages().answerNext(MessageBox::Answer::Yes);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(area, Qt::Key_F4);
    EXPECT_FALSE(window.isVisible());
}
