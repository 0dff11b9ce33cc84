/*
 * Drives the stamp window through mouse and key events, as a user would, and checks its controls,
 * its preview label and what it writes into the editing area. Each test gets a fresh fixture: an
 * editor holding "[x]" with the x selected, a fake clock the test can move, and the window over
 * both. A list pick renders the preview from the clock at that moment. Confirming puts the preview
 * in place of the editor's selection, so each result reads as the text between the brackets. The
 * window is held through a QPointer, so a test can tell a hidden window from a destroyed one.
 */
#include "tools/ui/frmStamp.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeClock.h"
#include "tests/support/QStringPrinter.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Indices into window->Option1 in the order of the radio buttons; the first test checks their
// captions at 0, 1 and 2.
enum { DateOnly = 0, TimeOnly = 1, DateAndTime = 2 };

// The stamp window on its own, over an editing area holding "[x]" with the x selected, with a
// clock that stands at Saturday 12 June 2004, 09:05:07.
class frmStampTest : public testing::Test {
protected:
    // Members are built in declaration order (editor, clock, window), so the editor's address and
    // the clock both exist before the window receives them.
    frmStampTest()
        : clock(std::make_shared<FakeClock>(QDate(2004, 6, 12), QTime(9, 5, 7)))
        , window(new frmStamp(&editor, clock, nullptr)) {
        editor.setText(QStringLiteral("[x]"));
        // Selecting only the x between the brackets makes every confirmed stamp land inside them,
        // e.g. "[9:5:07]".
        editor.setSelStart(1);
        editor.setSelLength(1);
        // Shown and activated so the keyboard tests can wait for an active window before sending
        // keys.
        window->show();
        window->activateWindow();
    }
    // data() is null once the close box has destroyed the window, and deleting null does nothing,
    // so teardown also holds after that test.
    ~frmStampTest() override { delete window.data(); }

    // A mouse click on an entry, as a user picks it.
    void pick(QListWidget* list, const char* format) {
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromUtf8(format), Qt::MatchExactly);
        // A failed ASSERT here returns from this helper only; the test goes on and its later
        // checks fail instead.
        ASSERT_EQ(found.size(), 1) << format;
        ASSERT_TRUE(list->isEnabled());
        // Clicks the centre of the entry's rectangle in viewport coordinates, so the window's own
        // click handling runs rather than a direct selection call.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }

    void chooseKind(int index) {
        QRadioButton* option = window->Option1[index];
        ASSERT_TRUE(option->isEnabled());
        // A point near the left edge at mid height, inside the button.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        ASSERT_TRUE(option->isChecked());
    }

    QString preview() const { return window->LblPre->text(); }

    // The text of the first selected entry, or an empty string when nothing is picked.
    QString picked(const QListWidget* list) const {
        const QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }

    bool destroyed() {
        // A deleted window is freed through a posted DeferredDelete event; flushing those events
        // now makes the QPointer turn null at once when the window was scheduled for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    RichTextBox editor;
    std::shared_ptr<FakeClock> clock;
    QPointer<frmStamp> window;
};

QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

} // namespace

TEST_F(frmStampTest, startsWithBothKindsEnabledNothingPickedAndAnEmptyPreview) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("スタンプ"));
    // The size is given in twips, 5565 by 4845, and converted by TwipsSize.
    EXPECT_EQ(window->size(), TwipsSize(5565, 4845));
    EXPECT_EQ(window->Option1[0]->text(), QStringLiteral("日付"));
    EXPECT_EQ(window->Option1[1]->text(), QStringLiteral("時刻"));
    EXPECT_EQ(window->Option1[2]->text(), QStringLiteral("日付 && 時刻"));
    EXPECT_EQ(window->findChild<QRadioButton*>(QStringLiteral("Option1(2)")), window->Option1[2]);
    EXPECT_TRUE(window->Option1[DateAndTime]->isChecked());
    EXPECT_EQ(window->D_Frame->title(), QStringLiteral("日付"));
    EXPECT_EQ(window->T_Frame->title(), QStringLiteral("時刻"));
    EXPECT_TRUE(window->List1->isEnabled());
    EXPECT_TRUE(window->List2->isEnabled());
    EXPECT_EQ(entries(window->List1),
              (QStringList{"yy/m/d", "yy/m/d ddd", "yyyy/m/d", "yyyy/m/d ddd", "yyyy年m月d日",
                           "ggge年m月d日", "ggge年m月d日 (aaa)", "ggge年m月d日 aaaa"}));
    EXPECT_EQ(entries(window->List2),
              (QStringList{"h:n", "h:n:ss", "h時nn分", "h時nn分ss秒", "AMPM h:nn", "AMPM h時nn分",
                           "AM/PM h:nn", "AM/PM h時nn分"}));
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    EXPECT_TRUE(window->List2->selectedItems().isEmpty());
    EXPECT_EQ(preview(), QString());
    EXPECT_EQ(window->LblPre->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(window->Command1->text(), QStringLiteral("確定"));
    EXPECT_EQ(window->Command2->text(), QStringLiteral("取り消し"));
    EXPECT_TRUE(window->Command1->isDefault());
    // Confirm stands to the right of Cancel.
    EXPECT_GT(window->Command1->x(), window->Command2->x());
}

TEST_F(frmStampTest, bothKindsFillTheMissingFormatWithTheShortDateOrTheLongTime) {
    pick(window->List1, "yyyy/m/d");
    // With only a date format picked, the time takes the long form 9:05:07, hour unpadded, two
    // spaces between the parts.
    EXPECT_EQ(preview(), QStringLiteral("2004/6/12  9:05:07"));

    chooseKind(TimeOnly);
    // Going to TimeOnly and back drops the date pick, so the date falls back to the short form
    // 2004/06/12 with zero-padded month and day.
    chooseKind(DateAndTime);
    pick(window->List2, "h:n");
    EXPECT_EQ(preview(), QStringLiteral("2004/06/12  9:5"));

    pick(window->List1, "ggge年m月d日 (aaa)");
    // 2004 lies in the era 平成, its year 16; (aaa) gives 土 for the Saturday.
    EXPECT_EQ(preview(), QStringLiteral("平成16年6月12日 (土)  9:5"));
    // The next pick re-renders both parts from the moved clock: Sunday 9 March 2025 gives 令和7 and
    // 日, and 13:05 in 12-hour form gives 午後 1時05分.
    clock->set(QDate(2025, 3, 9), QTime(13, 5, 7));
    pick(window->List2, "AMPM h時nn分");
    EXPECT_EQ(preview(), QStringLiteral("令和7年3月9日 (日)  午後 1時05分"));
}

TEST_F(frmStampTest, eachKindEnablesItsListsClearsTheOtherAndEmptiesThePreview) {
    pick(window->List1, "yy/m/d ddd");
    pick(window->List2, "h時nn分ss秒");
    // 04 is the two-digit year and Sat the English weekday of 12 June 2004.
    ASSERT_EQ(preview(), QStringLiteral("04/6/12 Sat  9時05分07秒"));

    chooseKind(DateOnly);
    EXPECT_TRUE(window->D_Frame->isEnabled());
    EXPECT_FALSE(window->T_Frame->isEnabled());
    EXPECT_FALSE(window->List2->isEnabled());
    // DateOnly keeps the date pick but drops the time pick and blanks the preview until the next
    // pick.
    EXPECT_EQ(picked(window->List1), QStringLiteral("yy/m/d ddd"));
    EXPECT_EQ(picked(window->List2), QString());
    EXPECT_EQ(preview(), QString());
    pick(window->List1, "yyyy年m月d日");
    EXPECT_EQ(preview(), QStringLiteral("2004年6月12日"));

    chooseKind(TimeOnly);
    EXPECT_FALSE(window->List1->isEnabled());
    EXPECT_TRUE(window->List2->isEnabled());
    // TimeOnly, in turn, drops the date pick.
    EXPECT_EQ(picked(window->List1), QString());
    EXPECT_EQ(preview(), QString());
    pick(window->List2, "AM/PM h:nn");
    EXPECT_EQ(preview(), QStringLiteral("AM 9:05"));

    // Back to both: the date list lost its pick, so the date takes the short-date form.
    chooseKind(DateAndTime);
    EXPECT_TRUE(window->List1->isEnabled());
    EXPECT_TRUE(window->List2->isEnabled());
    EXPECT_EQ(preview(), QString());
    pick(window->List2, "AM/PM h:nn");
    EXPECT_EQ(preview(), QStringLiteral("2004/06/12  AM 9:05"));
}

TEST_F(frmStampTest, confirmInsertsTheStampRenderedAtThePickNotANewReading) {
    chooseKind(TimeOnly);
    pick(window->List2, "h:n:ss");
    // The clock moves after the pick; confirming must insert the text rendered at the pick,
    // 9:5:07, not a fresh reading.
    clock->set(QDate(2004, 6, 12), QTime(9, 6, 7)); // a minute later
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(editor.Text(), QStringLiteral("[9:5:07]"));
    EXPECT_FALSE(window->isVisible());

    // Clicking the picked entry again reads the clock anew.
    window->show();
    // Picking the entry that is already picked counts as a new pick and renders 9:6:07 from the
    // moved clock.
    pick(window->List2, "h:n:ss");
    EXPECT_EQ(preview(), QStringLiteral("9:6:07"));
}

TEST_F(frmStampTest, keyboardPicksRenderAndFocusAloneRendersNothing) {
    // Keys are sent only after the window is active, so focus and key handling behave as they do
    // for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->List1->setFocus();
    // Giving the list focus sets no pick and leaves the preview empty.
    EXPECT_EQ(preview(), QString());
    // Space picks the current entry, the first one, and renders it with the long time.
    QTest::keyClick(window->List1, Qt::Key_Space);
    EXPECT_EQ(picked(window->List1), QStringLiteral("yy/m/d"));
    EXPECT_EQ(preview(), QStringLiteral("04/6/12  9:05:07"));
    // Down moves to the second entry and renders it too, adding Sat.
    QTest::keyClick(window->List1, Qt::Key_Down);
    EXPECT_EQ(preview(), QStringLiteral("04/6/12 Sat  9:05:07"));
}

TEST_F(frmStampTest, theFirstArrowKeyInAListWithNothingPickedPicksItsFirstEntry) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Down in the date list and Up in the time list: with nothing picked, either key lands on the
    // first entry.
    const std::pair<QListWidget*, Qt::Key> firstKeys[] = {{window->List1, Qt::Key_Down},
                                                          {window->List2, Qt::Key_Up}};
    for (const auto& [list, key] : firstKeys) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        QTest::keyClick(list, key);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(picked(list), list->item(0)->text());
    }
    // The two first entries, yy/m/d and h:n, rendered together.
    EXPECT_EQ(preview(), QStringLiteral("04/6/12  9:5"));
}

TEST_F(frmStampTest, confirmWithAnEmptyPreviewRemovesTheSelection) {
    // Return activates Confirm as the default button; with no pick the preview is empty, so the x
    // is removed and nothing is inserted.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(editor.Text(), QStringLiteral("[]"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmStampTest, reopeningAfterConfirmOrEscKeepsEverythingAndInsertsTheSameStampAgain) {
    chooseKind(DateOnly);
    pick(window->List1, "ggge年m月d日 aaaa");
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    ASSERT_EQ(editor.Text(), QStringLiteral("[平成16年6月12日 土曜日]"));

    // The clock moves, yet the reopened window still shows the stamp it rendered before.
    clock->set(QDate(2019, 5, 1), QTime(0, 0, 0));
    window->show();
    EXPECT_TRUE(window->Option1[DateOnly]->isChecked());
    EXPECT_FALSE(window->List2->isEnabled());
    EXPECT_EQ(picked(window->List1), QStringLiteral("ggge年m月d日 aaaa"));
    EXPECT_EQ(preview(), QStringLiteral("平成16年6月12日 土曜日"));
    // Escape hides the window as Cancel does, without destroying it.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(destroyed());

    window->show();
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    // The second stamp follows the first, so after a confirm the insertion point sits at the end
    // of the inserted text.
    EXPECT_EQ(editor.Text(), QStringLiteral("[平成16年6月12日 土曜日平成16年6月12日 土曜日]"));
}

TEST_F(frmStampTest, cancelHidesWithoutTouchingTheDocumentAndTheCloseBoxDestroys) {
    pick(window->List1, "yy/m/d");
    // Cancel hides the window without writing to the editor and without destroying the window.
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
    ASSERT_FALSE(destroyed());

    window->show();
    // Closing, as the close box does, destroys the window, and the editor keeps its text.
    window->close();
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
}
