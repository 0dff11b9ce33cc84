/*
 * Tests printing from the main editor window. The fake dialog and printer record each printer
 * dialog and print job, so pages, texts and fonts can be checked. Printing goes through the
 * printer dialog and prints the plain text in one base font. A cancelled dialog prints nothing. A
 * printer left invalid keeps a small progress window up until its frame is clicked. A failing page
 * step aborts the job silently, and the next print succeeds. Tests call settle because the
 * progress window deletes itself later.
 */
#include "editor/frmPrint.h"
#include "app/MainToolbar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Unlike the other fixtures, this one only shows the window; no test here relies on keyboard
// focus.
class frmPrintTest : public testing::Test {
protected:
    frmPrintTest()
        : window(fakes.services()) {
        window.show();
    }

    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    // Null when no progress window exists, either never opened or already deleted.
    frmPrint* printWindow() { return window.findChild<frmPrint*>(); }

    void print() { TriggerCommand(&window, "mnuPrint"); }

    // Whatever a window closing itself left for later is done now.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FakeServices fakes;
    frmEditor window;
};

} // namespace

TEST_F(frmPrintTest, printsThePlainTextInTheBaseFontAfterThePrinterDialog) {
    // Red, large, bold and in another font on the first line; blue and small on the second.
    RichTextBox& area = *window.RitEditor;
    area.setText(QStringLiteral("赤くて大きな字\r\n青くて小さな字\r\n"));
    area.setSelStart(0);
    // The first line has 7 characters, so the formatting is set on exactly that line.
    area.setSelLength(7);
    area.setSelColor(0x0000FF);
    area.setSelFontSize(28);
    area.setSelBold(true);
    area.setSelFontName(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"));
    // The second line starts at 9: the 7 characters of the first line plus the 2 characters of the
    // line break.
    area.setSelStart(9);
    area.setSelLength(7);
    area.setSelColor(0xFF0000);
    area.setSelFontSize(8);
    area.setSelItalic(true);

    // The menu entry and the toolbar button both print.
    fakes.dialog().acceptNext();
    print();
    fakes.dialog().acceptNext();
    TriggerCommand(window.Toolbar1, "Print");

    // One printer dialog for each of the two print commands, each accepted in advance.
    ASSERT_EQ(fakes.dialog().calls().size(), 2);
    for (const auto& call : fakes.dialog().calls()) {
        EXPECT_EQ(call.method, QStringLiteral("ShowPrinter"));
        EXPECT_EQ(call.title, QStringLiteral("印刷"));
        EXPECT_EQ(call.flags, 262464);
    }
    ASSERT_EQ(fakes.printer().jobs().size(), 2);
    for (const auto& job : fakes.printer().jobs()) {
        EXPECT_TRUE(job.ended);
        // All formatting is dropped: every job uses one base font at 11.25 points, without bold,
        // italic or underline.
        EXPECT_EQ(job.font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_DOUBLE_EQ(job.font.pointSizeF(), 11.25);
        EXPECT_FALSE(job.font.bold());
        EXPECT_FALSE(job.font.italic());
        EXPECT_FALSE(job.font.underline());
        ASSERT_EQ(job.pages.size(), 1);
        // The closing line break leaves an empty third line, which is printed too.
        EXPECT_EQ(job.texts(0), (QStringList{"赤くて大きな字", "青くて小さな字", ""}));
    }
    // After a normal print, no progress window stays behind.
    EXPECT_EQ(printWindow(), nullptr);
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
}

TEST_F(frmPrintTest, printingWhileTopmostLeavesTheWindowNotTopmost) {
    window.RitEditor->setText(QStringLiteral("text"));
    TriggerCommand(&window, "mnu_dis_top");
    ASSERT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    fakes.dialog().acceptNext();
    print();
    // Printing turns always-on-top off, as the about window does.
    EXPECT_FALSE(action("mnu_dis_top")->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(fakes.printer().jobs().size(), 1);
}

TEST_F(frmPrintTest, cancellingPrintsNothingAndLeavesNoWindow) {
    window.RitEditor->setText(QStringLiteral("text"));
    fakes.dialog().cancelNext();
    print();
    settle();
    EXPECT_EQ(fakes.dialog().calls().size(), 1);
    EXPECT_TRUE(fakes.printer().jobs().isEmpty());
    EXPECT_EQ(printWindow(), nullptr);
    // Apart from the main window, no top-level window may stay visible.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(shown->isVisible() && shown != &window) << shown->objectName().toStdString();
    }
}

TEST_F(frmPrintTest, aDialogThatLeavesNoPrinterKeepsTheWindowUntilItsFrameIsClicked) {
    window.RitEditor->setText(QStringLiteral("text"));
    // The dialog is accepted, but the printer then reports that it is not valid.
    fakes.printer().setValid(false);
    fakes.dialog().acceptNext();
    print();

    frmPrint* form = printWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->size(), TwipsSize(4680, 2880));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("印刷準備中・・・"));
    EXPECT_EQ(form->Frame1->geometry(), TwipsRect(120, 0, 4455, 2775));
    EXPECT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_TRUE(fakes.printer().jobs().isEmpty());
    EXPECT_TRUE(fakes.messages().shown().isEmpty());

    // While it is there, the print command brings it forward and asks nothing.
    print();
    // The second print command asks nothing and does not open a second window.
    EXPECT_EQ(fakes.dialog().calls().size(), 1);
    EXPECT_EQ(window.findChildren<frmPrint*>().size(), 1);

    // A click beside the frame does nothing; a click on the frame closes the window.
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(2, form->height() / 2));
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->Frame1, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(printWindow(), nullptr);

    // With a valid printer again, printing works normally; the earlier state was not kept.
    fakes.printer().setValid(true);
    fakes.dialog().acceptNext();
    print();
    EXPECT_EQ(fakes.printer().jobs().size(), 1);
}

TEST_F(frmPrintTest, aFailureWhilePrintingStopsWithoutAMessageAndTheNextPrintPrints) {
    // A small page holds only a few lines, so the eight lines need several pages and a NewPage
    // step happens.
    fakes.printer().setPageSize(QSizeF(2008, 300));
    window.RitEditor->setText(QStringLiteral("一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七\r\n八"));
    fakes.printer().failNext(FakePrinterTarget::Step::NewPage);
    fakes.dialog().acceptNext();
    print();
    settle();
    ASSERT_EQ(fakes.printer().jobs().size(), 1);
    // The failed job is aborted rather than ended, and no message is shown.
    EXPECT_TRUE(fakes.printer().jobs().first().aborted);
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    EXPECT_EQ(printWindow(), nullptr);

    fakes.dialog().acceptNext();
    print();
    ASSERT_EQ(fakes.printer().jobs().size(), 2);
    const auto& job = fakes.printer().jobs().last();
    EXPECT_TRUE(job.ended);
    QStringList printed;
    for (int page = 0; page < job.pages.size(); ++page) {
        printed += job.texts(page);
    }
    EXPECT_GT(job.pages.size(), 1);
    // Joining the pages' lines with line breaks gives back the whole text, so no line was lost or
    // repeated between pages.
    EXPECT_EQ(printed.join(QStringLiteral("\r\n")), window.RitEditor->Text());
}
