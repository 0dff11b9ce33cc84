/*
 * Tests the about window opened from the main editor window, driving it the way a user does. Each
 * test builds a fresh main window over fake services, opens the about window through the menu
 * command or F1, and then sends real mouse and key events. The effects are then read off the
 * labels' palettes, the close picture's frame shape and the fake link opener and message box. The
 * about window deletes itself later, so tests flush deferred deletes before checking that it has
 * gone.
 */
#include "editor/frmAbout.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every test gets a shown main window with keyboard focus in the editing area, so that key presses
// such as F1 reach the editor first.
class frmAboutTest : public testing::Test {
protected:
    // The window is built from the fakes' services, so the fakes must be constructed first; the
    // member order below guarantees this.
    frmAboutTest()
        : window(fakes.services()) {
        window.show();
        window.activateWindow();
        window.RitEditor->setFocus();
    }

    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    // Returns null once the about window has been deleted, which is how tests tell that it closed.
    frmAbout* aboutWindow() { return window.findChild<frmAbout*>(); }

    // Uses EXPECT rather than ASSERT because an ASSERT cannot return from a function with a value;
    // callers ASSERT on the pointer themselves.
    frmAbout* open() {
        TriggerCommand(&window, "mnuAbout");
        frmAbout* about = aboutWindow();
        EXPECT_NE(about, nullptr);
        return about;
    }

    // The pointer moving, no button held, over a point of a part of the window: delivered as the
    // window system delivers it, to the part under the pointer and on to its parents.
    static void moveOver(QWidget* part, QPoint at = QPoint(5, 5)) {
        QMouseEvent move(QEvent::MouseMove, at, part->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once and bypasses the event queue, so the effect can be checked on
        // the very next line.
        QCoreApplication::sendEvent(part, &move);
    }

    // The WindowText role is the colour the label draws its text in.
    static QColor textColour(const QLabel* label) {
        return label->palette().color(QPalette::WindowText);
    }

    // A window that closes itself is only scheduled for deletion; without this flush, findChild
    // would still find it.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FakeServices fakes;
    frmEditor window;
};

} // namespace

TEST_F(frmAboutTest, opensModalCentredOverTheMainWindowWithItsTexts) {
    frmAbout* about = open();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->size(), TwipsSize(4500, 2700));
    // The centres may differ by one pixel because integer halving of odd widths and heights
    // rounds.
    EXPECT_LE((about->geometry().center() - window.frameGeometry().center()).manhattanLength(), 1);

    EXPECT_EQ(about->Label1->text(), QStringLiteral("ふみっこ"));
    EXPECT_EQ(textColour(about->Label1), QColor(0xC0, 0x00, 0xC0));
    EXPECT_TRUE(about->Label1->font().italic());
    EXPECT_EQ(about->Label2->text(), QStringLiteral("Ver 2.25"));
    EXPECT_EQ(textColour(about->Label2), QColor(Qt::blue));
    EXPECT_TRUE(about->Label2->font().bold());
    EXPECT_EQ(about->Label4->text(), frmAbout::HomePage);
    EXPECT_TRUE(about->Label4->font().underline());
    EXPECT_EQ(about->Label4->palette().color(QPalette::Window), QColor(0xD7, 0xFF, 0xDC));
    // The link's cursor has its hot spot at (10, 1), not at the image corner.
    EXPECT_EQ(about->Label4->cursor().hotSpot(), QPoint(10, 1));
    EXPECT_EQ(about->Close_img->geometry(), TwipsRect(3240, 2160, 1095, 495));
}

TEST_F(frmAboutTest, pressingTheCloseBorderUntilThePointerMovesOverTheWindowAndOnlyAClickCloses) {
    frmAbout* about = open();
    ASSERT_NE(about, nullptr);
    const QPoint background(about->width() / 2, Twips(1650)); // between the version and the link
    // No child lies at this point, so presses and moves there reach the about window itself and
    // count as the background.
    ASSERT_EQ(about->childAt(background), nullptr);
    EXPECT_EQ(about->Close_img->frameShape(), QFrame::NoFrame);

    // Pressed on the picture, released beside it: the pressed look stays, the window too.
    QTest::mousePress(about->Close_img, Qt::LeftButton, {}, QPoint(10, 10));
    // A press alone already shows the pressed look; closing waits for the release.
    EXPECT_EQ(about->Close_img->frameShape(), QFrame::Box);
    // The release lands on the window, not the picture, so it is no click on the picture and must
    // not close.
    QTest::mouseRelease(about, Qt::LeftButton, {}, background);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->Close_img->frameShape(), QFrame::Box);

    // Over the picture itself the look stays; over the background it goes.
    moveOver(about->Close_img);
    EXPECT_EQ(about->Close_img->frameShape(), QFrame::Box);
    // Only moving over the background clears the pressed look, not moving over the picture.
    moveOver(about, background);
    EXPECT_EQ(about->Close_img->frameShape(), QFrame::NoFrame);

    // A click on the version label or with the right button does not close.
    QTest::mouseClick(about->Label2, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(about->Close_img, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(about->isVisible());

    // Only a left-button press and release both on the picture closes the window.
    QTest::mouseClick(about->Close_img, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(aboutWindow(), nullptr);
    // Closing must not also open the home page.
    EXPECT_TRUE(fakes.opener().opened().isEmpty());
}

TEST_F(frmAboutTest, theLinkTurnsPurpleUnderThePointerAndBlueWhenItLeaves) {
    frmAbout* about = open();
    ASSERT_NE(about, nullptr);
    const QColor start = textColour(about->Label4);
    // Before any hover, the link uses the main window's plain text colour, not blue.
    EXPECT_EQ(start, window.palette().color(QPalette::WindowText));

    moveOver(about->Label1); // the other labels change nothing
    EXPECT_EQ(textColour(about->Label4), start);
    moveOver(about->Label4);
    EXPECT_EQ(textColour(about->Label4), QColor(0x80, 0x00, 0x80));
    // Leaving the link gives blue, not the starting colour, so the two states differ after the
    // first hover.
    moveOver(about, QPoint(3, 3));
    EXPECT_EQ(textColour(about->Label4), QColor(Qt::blue));
    moveOver(about->Label4, QPoint(100, 8));
    EXPECT_EQ(textColour(about->Label4), QColor(0x80, 0x00, 0x80));
}

TEST_F(frmAboutTest, clickingTheLinkOpensItsAddressAndKeepsTheWindowOpen) {
    frmAbout* about = open();
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about->Label4, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(fakes.opener().opened(), QStringList{about->Label4->text()});
    EXPECT_EQ(fakes.opener().opened().first(), QStringLiteral("https://fumikko.example.jp/"));
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    EXPECT_TRUE(about->isVisible());

    // Pressed on the link and released on the background: no click.
    QTest::mousePress(about->Label4, Qt::LeftButton, {}, QPoint(20, 5));
    // The press and the release fall on different widgets, so the link is not opened a second
    // time.
    QTest::mouseRelease(about, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(fakes.opener().opened().size(), 1);
}

TEST_F(frmAboutTest, aLinkNoBrowserCanOpenIsShownInANoticeWithItsAddress) {
    frmAbout* about = open();
    ASSERT_NE(about, nullptr);
    // From here on the opener reports that no browser could be started.
    fakes.opener().findNoBrowser();
    QTest::mouseClick(about->Label4, Qt::LeftButton, {}, QPoint(20, 5));
    // The opener is still asked for the address; the notice follows only because that attempt
    // failed.
    EXPECT_EQ(fakes.opener().opened(), QStringList{frmAbout::HomePage});
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    const FakeMessageBox::Shown& notice = fakes.messages().shown().first();
    EXPECT_EQ(notice.kind, MessageBox::Kind::Notice);
    EXPECT_EQ(notice.title, QStringLiteral("確認"));
    EXPECT_EQ(notice.prompt, QStringLiteral("ブラウザーを起動できませんでした。\r\n"
                                            "次のアドレスを開いてください。\r\n"
                                            "https://fumikko.example.jp/"));
    EXPECT_TRUE(about->isVisible());
}

TEST_F(frmAboutTest, f1WhileTopmostClearsTheCheckMarkAndEscCloses) {
    // The window must really be active before the topmost command and the F1 key, or the key would
    // not reach the editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TriggerCommand(&window, "mnu_dis_top");
    ASSERT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();

    QTest::keyClick(window.RitEditor, Qt::Key_F1);
    frmAbout* about = aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // Opening the about window turns the always-on-top mode off, clearing both the check mark and
    // the window flag.
    EXPECT_FALSE(action("mnu_dis_top")->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(about, Qt::Key_Escape);
    settle();
    EXPECT_EQ(aboutWindow(), nullptr);
    EXPECT_FALSE(action("mnu_dis_top")->isChecked());
}

TEST_F(frmAboutTest, theExitSequenceUnloadsTheAboutWindow) {
    // A QPointer turns null when its object is deleted, so this shows the window was destroyed,
    // not just hidden.
    QPointer<frmAbout> about = open();
    ASSERT_TRUE(about);
    // Closing the main window asks whether to exit; Yes lets the close go through.
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(about.isNull());
}
