#include "phrases/ui/PhraseWindows.h"
#include "editor/surface/RichTextBox.h"
#include "phrases/PhraseTable.h"
#include "phrases/ui/frmHtml.h"
#include "phrases/ui/frmTeikei.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void clickTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Runs the deletions that closed windows leave for the event loop.
void runDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList phraseCaptions(const frmHtml* palette) {
    QStringList captions;
    for (int index = 1; index <= 9; ++index) {
        captions << palette->RButton[index]->text();
    }
    return captions;
}

// The two phrase windows of one run, as the main window holds them, over an owner window, an
// editing area and a table of their own.
class PhraseWindowsTest : public testing::Test {
protected:
    PhraseWindowsTest()
        : windows(
              &editor, [] { return Colour(0x000000); }, table, &owner) {}

    // What the end of start-up does once the table is read.
    void captionAndFill() {
        windows.Palette()->CaptionPhraseButtons();
        windows.Registration()->FillTeikeiFields();
    }

    // The palette shown and the registration window opened from its picture button.
    frmTeikei* openRegistration() {
        windows.ShowPalette();
        clickTab(windows.Palette()->SSTab1, 1);
        QTest::mouseClick(windows.Palette()->Command1, Qt::LeftButton);
        return windows.Registration();
    }

    QWidget owner;
    RichTextBox editor;
    PhraseTable table;
    PhraseWindows windows;
};

} // namespace

TEST_F(PhraseWindowsTest, aPaletteCaptionsItselfFromTheTableOnlyOnceOneWasClosed) {
    QPointer<frmHtml> first = windows.Palette();
    EXPECT_EQ(windows.Palette(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->RButton[1]->text(), QStringLiteral("未定義１"));
    EXPECT_FALSE(windows.HtmlUnloaded());

    table.setBName(1, QStringLiteral("挨拶"));
    windows.ShowPalette();
    clickTab(first->SSTab1, 1);
    first->close();
    runDeletions();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(windows.HtmlUnloaded());

    table.setBName(2, QStringLiteral("お礼"));
    windows.ShowPalette();
    frmHtml* second = windows.Palette();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(second->Command1->isVisible());
    EXPECT_EQ(phraseCaptions(second), (QStringList{"挨拶", "お礼", "", "", "", "", "", "", ""}));
}

TEST_F(PhraseWindowsTest, escClosesThePaletteLikeItsCloseBoxOnEitherTab) {
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        windows.ShowPalette();
        QPointer<frmHtml> palette = windows.Palette();
        clickTab(palette->SSTab1, tab);
        QPushButton* button = tab == 0 ? palette->LButton[2] : palette->RButton[3];
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
        runDeletions();
        EXPECT_TRUE(palette.isNull());
        EXPECT_TRUE(windows.HtmlUnloaded());
    }
}

TEST_F(PhraseWindowsTest, showingAnOpenPaletteBringsItForwardAsItStands) {
    windows.ShowPalette();
    frmHtml* palette = windows.Palette();
    clickTab(palette->SSTab1, 1);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    windows.ShowPalette();
    EXPECT_EQ(windows.Palette(), palette);
    EXPECT_TRUE(QTest::qWaitFor([palette] { return QApplication::activeWindow() == palette; }));
    EXPECT_EQ(palette->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(palette->Command1->isVisible());
}

TEST_F(PhraseWindowsTest, theRegistrationOpensWithTheCurrentTableEveryTime) {
    QPointer<frmTeikei> atStartUp = windows.Registration(); // created hidden, from the empty table
    table.setBName(1, QStringLiteral("挨拶"));
    table.setLinput(1, QStringLiteral("こんにちは"));
    captionAndFill();

    frmTeikei* registration = openRegistration();
    EXPECT_EQ(registration, atStartUp);
    EXPECT_TRUE(registration->isVisible());
    EXPECT_TRUE(registration->isModal());
    EXPECT_EQ(registration->BName[1]->text(), QStringLiteral("挨拶"));

    // Cancelled edits never come back.
    registration->InputName[1]->setText(QStringLiteral("取り消される"));
    QTest::keyClick(registration->InputName[1], Qt::Key_Escape);
    runDeletions();
    EXPECT_TRUE(atStartUp.isNull());
    registration = openRegistration();
    EXPECT_EQ(registration->InputName[1]->text(), QStringLiteral("こんにちは"));

    // A confirmed name shows on the open palette at once.
    registration->BName[2]->setText(QStringLiteral("お礼"));
    QTest::keyClick(registration->BName[2], Qt::Key_Return);
    runDeletions();
    EXPECT_TRUE(windows.Palette()->isVisible());
    EXPECT_EQ(windows.Palette()->RButton[2]->text(), QStringLiteral("お礼"));
    registration = openRegistration();
    EXPECT_EQ(registration->BName[2]->text(), QStringLiteral("お礼"));
}

TEST_F(PhraseWindowsTest, confirmingEveryFieldEmptyEmptiesEveryCaption) {
    for (int slot = 1; slot <= 9; ++slot) {
        table.setBName(slot, QStringLiteral("名前%1").arg(slot));
    }
    captionAndFill();
    frmTeikei* registration = openRegistration();
    for (int slot = 1; slot <= 9; ++slot) {
        registration->BName[slot]->clear();
    }
    QTest::mouseClick(registration->Kakutei, Qt::LeftButton);
    EXPECT_EQ(phraseCaptions(windows.Palette()), QStringList(9, QString()));
    EXPECT_EQ(table, PhraseTable());
}
