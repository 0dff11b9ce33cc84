/*
 * Tests the main editor window: its starting state, its menus and toolbar, and how typing switches
 * commands on and off. They also cover the exit question, the always-on-top toggle, layout on
 * resize, and the status bar. A fixture builds a shown window over fake services; TriggerCommand
 * and QTest send input as a user would. expectEmptyState checks, in one place, the eight menu
 * commands and twelve toolbar entries that depend on whether the document has text. The fakes
 * record dialogs and message boxes for later checks.
 */
#include "app/frmEditor.h"
#include "app/ColourSwatch.h"
#include "app/MainStatusBar.h"
#include "app/MainToolbar.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The eight commands and the twelve toolbar entries that exist only for a document with text.
const char* const OffWhenEmpty[] = {"mnuSave",    "mnuPrint",    "mnuCut",   "mnuCopy",
                                    "mnu_Search", "mnuAllCatch", "mnu_Moji", "mnu_Keisan"};
// Toolbar entries are addressed by number; these twelve are hidden while the document is empty.
const int HiddenWhenEmpty[] = {3, 5, 6, 7, 8, 10, 11, 12, 13, 16, 19, 21};

// The fakes must be built before the window, which takes their services; the member order below
// guarantees this.
class frmEditorTest : public testing::Test {
protected:
    frmEditorTest()
        : window(fakes.services()) {
        window.show();
        window.activateWindow();
        window.RitEditor->setFocus();
    }

    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }

    // With empty true, every listed command must be disabled and every listed entry hidden; with
    // false, all enabled and shown. The streamed name or number says which one failed.
    void expectEmptyState(bool empty) {
        for (const char* name : OffWhenEmpty) {
            EXPECT_EQ(action(name)->isEnabled(), !empty) << name;
        }
        for (int number : HiddenWhenEmpty) {
            EXPECT_EQ(window.Toolbar1->entry(number)->isVisible(), !empty) << "entry " << number;
        }
    }

    FakeServices fakes;
    frmEditor window;
};

} // namespace

TEST_F(frmEditorTest, startsEmptyUntitledAndNotOnTop) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ふみっこ"));
    EXPECT_EQ(window.centralWidget()->size(), TwipsSize(8640, 6945));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), QStringLiteral("(無題)"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 0"));
    // The date and time come from the program's clock (the fake one stands at 2004-06-12 9:05).
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Date),
              QStringLiteral("2004/06/12"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Time), QStringLiteral("9:05"));
    expectEmptyState(true);
    EXPECT_FALSE(action("mnu_dis_top")->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // The colour swatches start white and black.
    EXPECT_EQ(window.Picture1->colour(), 0xFFFFFFu);
    EXPECT_EQ(window.Picture2->colour(), 0x000000u);
    // An untitled document has a null path, not merely an empty one.
    EXPECT_EQ(window.DocPath(), QString());
}

TEST_F(frmEditorTest, menusStandInOrderWithTheirCaptions) {
    QStringList titles;
    for (QAction* top : window.menuBar()->actions()) {
        titles << top->text();
    }
    EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "編集(&E)", "書式(&O)", "表示(&V)", "ツール(&T)",
                                   "ヘルプ(&H)"}));
    QStringList file;
    for (QAction* entry : window.Menu.mnuFile->actions()) {
        // Separators have no text, so they are listed as "-" to check their position.
        file << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    EXPECT_EQ(file, (QStringList{"新規作成(&N)", "開く(&O)", "名前を付けて保存(&S)", "印刷",
                                 "縦書きで印刷...", "-", "ふみっこの終了(&X)"}));
    EXPECT_EQ(action("mnuSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(action("mnu_Keisan")->shortcut(), QKeySequence(Qt::Key_F8));
    // Cut has no shortcut, only a menu entry.
    EXPECT_EQ(action("mnuCut")->shortcut(), QKeySequence());
}

TEST_F(frmEditorTest, typingOneCharacterEnablesCommandsAndMovesTheSwatchesRight) {
    const int picture1Before = window.Picture1->x();
    const int picture2Before = window.Picture2->x();
    QTest::keyClick(window.RitEditor, Qt::Key_A);

    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 1"));
    expectEmptyState(false);
    // Adds up the widths of the twelve entries that have just appeared, the least the swatches
    // must move.
    int shownWidth = 0;
    for (int number : HiddenWhenEmpty) {
        shownWidth += window.Toolbar1->widgetForAction(window.Toolbar1->entry(number))->width();
    }
    EXPECT_GE(window.Picture1->x() - picture1Before, shownWidth);
    // The two swatches stay 350 twips apart, whatever the toolbar width.
    EXPECT_EQ(window.Picture2->x() - window.Picture1->x(), Twips(350));
    EXPECT_EQ(window.Picture2->x() - picture2Before, window.Picture1->x() - picture1Before);
    // The first swatch sits 170 twips to the right of where entry 22's widget starts.
    EXPECT_EQ(window.Picture1->x(),
              window.Toolbar1->widgetForAction(window.Toolbar1->entry(22))->x() + Twips(170));
    EXPECT_EQ(window.Picture1->y(), Twips(67));
}

TEST_F(frmEditorTest, twoLinesCountFourAndDeletingAllReturnsToEmpty) {
    QTest::keyClick(window.RitEditor, Qt::Key_A);
    QTest::keyClick(window.RitEditor, Qt::Key_Return);
    QTest::keyClick(window.RitEditor, Qt::Key_B);
    // a, Return and b count as 4 because the line break counts as two characters (carriage return
    // and line feed): 1 + 2 + 1.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 4"));

    // Ctrl+A selects all, so Delete empties the document and brings back the empty state.
    QTest::keyClick(window.RitEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.RitEditor, Qt::Key_Delete);
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 0"));
    expectEmptyState(true);
}

TEST_F(frmEditorTest, exitAskedAndAnsweredNoKeepsEverything) {
    window.RitEditor->setText(QStringLiteral("unsaved"));
    // The fake answers the next question with No, so the exit is refused.
    fakes.messages().answerNext(MessageBox::Answer::No);
    TriggerCommand(&window, "mnuEnd");

    ASSERT_EQ(fakes.messages().shown().size(), 1);
    const auto& asked = fakes.messages().shown().first();
    EXPECT_EQ(asked.prompt, QStringLiteral("終了しますか？"));
    EXPECT_EQ(asked.title, QStringLiteral("確認"));
    EXPECT_EQ(asked.kind, MessageBox::Kind::Question);
    EXPECT_TRUE(window.isVisible());
    // Refusing keeps the unsaved text untouched.
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("unsaved"));
}

TEST_F(frmEditorTest, exitAnsweredYesCloses) {
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // Exactly one question is asked even with an empty document.
    EXPECT_EQ(fakes.messages().shown().size(), 1);
}

TEST_F(frmEditorTest, alwaysOnTopTwiceEndsWhereItStarted) {
    const QPoint place = window.pos();
    TriggerCommand(&window, "mnu_dis_top");
    EXPECT_TRUE(action("mnu_dis_top")->isChecked());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());

    TriggerCommand(&window, "mnu_dis_top");
    EXPECT_FALSE(action("mnu_dis_top")->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    // Toggling twice must not move the window, even though changing window flags can recreate or
    // re-show it.
    EXPECT_EQ(window.pos(), place);
}

TEST_F(frmEditorTest, toolbarKeysAreMatchedExactly) {
    window.RitEditor->setText(QStringLiteral("line"));
    const auto alignment = [&] {
        return window.RitEditor->document()->firstBlock().blockFormat().alignment();
    };
    emit window.Toolbar1->ButtonClick(QStringLiteral("Center"));
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    // Keys are case-sensitive: "right" matches nothing and leaves the alignment as it was.
    emit window.Toolbar1->ButtonClick(QStringLiteral("right")); // not a key: nothing happens
    emit window.Toolbar1->ButtonClick(QStringLiteral("Unknown"));
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    emit window.Toolbar1->ButtonClick(QStringLiteral("Right"));
    EXPECT_EQ(alignment(), Qt::AlignRight);
    // Triggering the toolbar entry by key name does the same as the ButtonClick signal.
    TriggerCommand(window.Toolbar1, "Left");
    EXPECT_EQ(alignment(), Qt::AlignLeft);
}

TEST_F(frmEditorTest, toolbarEntriesHaveTheirKeysAndTooltips) {
    const std::pair<int, const char*> buttons[] = {
        {1, "New"}, {3, "Save"}, {9, "Paste"}, {16, "Seach"}, {21, "sun"}};
    for (const auto& [number, key] : buttons) {
        EXPECT_EQ(window.Toolbar1->entry(number)->objectName(), QLatin1String(key));
    }
    EXPECT_EQ(window.Toolbar1->entry(16)->toolTip(), QStringLiteral("検索 or 置換"));
    EXPECT_TRUE(window.Toolbar1->entry(14)->isSeparator());
    EXPECT_TRUE(window.Toolbar1->entry(17)->isSeparator());
    EXPECT_FALSE(window.Toolbar1->entry(1)->icon().isNull());
}

TEST_F(frmEditorTest, tabReplacesTheSelectionWithOneTab) {
    window.RitEditor->setText(QStringLiteral("abcd"));
    // Selects "bc" (start 1, length 2), so the Tab below gives "a", a tab, then "d".
    window.RitEditor->setSelStart(1);
    window.RitEditor->setSelLength(2);
    QTest::keyClick(window.RitEditor, Qt::Key_Tab);
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("a\td"));
    // Shift+Tab also inserts a tab here; it does not remove one.
    QTest::keyClick(window.RitEditor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("a\t\td"));
}

TEST_F(frmEditorTest, mouseOverTheStatusBarShowsPanelOnesTextAsItsTooltip) {
    window.StatusBar1->setPanelText(MainStatusBar::Panel::Path,
                                    QStringLiteral("/home/user/memo.txt"));
    // The path panel has no tooltip until the pointer moves over the bar.
    EXPECT_EQ(window.StatusBar1->panelToolTip(MainStatusBar::Panel::Path), QString());
    QTest::mouseMove(window.StatusBar1, QPoint(10, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 5), QPointF(10, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window.StatusBar1, &move);
    EXPECT_EQ(window.StatusBar1->panelToolTip(MainStatusBar::Panel::Path),
              QStringLiteral("/home/user/memo.txt"));
}

TEST_F(frmEditorTest, resizingLaysTheEditingAreaBetweenToolbarAndStatusBar) {
    window.resize(700, 500);
    QCoreApplication::processEvents();
    const QSize client = window.centralWidget()->size();
    const QRect area = window.RitEditor->geometry();
    EXPECT_EQ(area.left(), 0);
    // The editing area starts 360 twips down, below the toolbar.
    EXPECT_EQ(area.top(), Twips(360));
    EXPECT_EQ(area.width(), client.width());
    // Its height is the client height minus 345 and 330 twips, the space kept for the bars above
    // and below.
    EXPECT_EQ(area.height(), client.height() - Twips(345) - Twips(330));
    // The status bar's last pixel row is the client's last row.
    EXPECT_EQ(window.StatusBar1->geometry().bottom(), client.height() - 1);
}

TEST_F(frmEditorTest, aTestThatUsesADisabledOrHiddenCommandFailsAndTriggersNothing) {
    // Save is disabled in the menu and hidden on the toolbar while the document is empty.
    testing::TestPartResultArray failures;
    bool menuTriggered = true;
    bool buttonTriggered = true;
    {
        // Failures raised inside this block are collected in failures instead of failing this
        // test, so the three expected failures can be counted.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // TriggerCommand returns false and reports a failure when the command is disabled or
        // hidden.
        menuTriggered = TriggerCommand(&window, "mnuSave");
        buttonTriggered = TriggerCommand(window.Toolbar1, "Save");
        // An unknown command name is the third failure.
        TriggerCommand(&window, "noSuchCommand");
    }
    EXPECT_FALSE(menuTriggered);
    EXPECT_FALSE(buttonTriggered);
    ASSERT_EQ(failures.size(), 3);
    for (int i = 0; i < failures.size(); ++i) {
        EXPECT_TRUE(failures.GetTestPartResult(i).failed());
    }
    // The save dialog was never shown, so nothing ran behind the failed triggers.
    EXPECT_TRUE(fakes.dialog(&window).calls().isEmpty());
}

TEST_F(frmEditorTest, toolWindowsStayWithTheMainWindowAcrossAlwaysOnTop) {
    window.RitEditor->setText(QStringLiteral("text"));
    // Opens the search, stamp and tag tools; the search needs text, set above.
    TriggerCommand(&window, "mnu_Search");
    TriggerCommand(&window, "mnu_Stamp");
    TriggerCommand(&window, "mnu_Tag");
    QList<QWidget*> tools;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible()) {
            tools << child;
        }
    }
    // Exactly those three tool windows are visible.
    ASSERT_EQ(tools.size(), 3);
    QWindow* const native = window.windowHandle();

    // The first round turns always-on-top on, the second turns it off again.
    for (bool topmost : {true, false}) {
        TriggerCommand(&window, "mnu_dis_top");
        ASSERT_EQ(bool(window.windowFlags() & Qt::WindowStaysOnTopHint), topmost);
        EXPECT_EQ(bool(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint), topmost);
        // The native window must stay the same object; if it were recreated, the tools would lose
        // their transient parent.
        EXPECT_EQ(window.windowHandle(), native) << "the window system's window is kept";
        for (QWidget* tool : tools) {
            ASSERT_NE(tool->windowHandle(), nullptr);
            EXPECT_EQ(tool->windowHandle()->transientParent(), native)
                << tool->objectName().toStdString();
            EXPECT_TRUE(tool->isVisible()) << tool->objectName().toStdString();
        }
    }
}

TEST_F(frmEditorTest, aNarrowStatusBarClipsItsPanelsAndNeverDrawsThemOverEachOther) {
    const QString path =
        QStringLiteral("/home/user/とても長い名前のフォルダー/さらに長い名前の文書.rtf");
    window.StatusBar1->setPanelText(MainStatusBar::Panel::Path, path);
    // Starts at the full width and narrows to 40 pixels, so the panels have to clip.
    for (int width : {window.centralWidget()->width(), 300, 120, 40}) {
        SCOPED_TRACE(width);
        window.StatusBar1->resize(width, window.StatusBar1->height());
        // Applies the layout at once, so the geometry read below is already the new one.
        window.StatusBar1->layout()->activate();
        QList<QRect> places;
        for (int number = 1; number <= 4; ++number) {
            // The four panels are found by their object names "Panels(1)" to "Panels(4)".
            const auto* panel =
                window.StatusBar1->findChild<QWidget*>(QStringLiteral("Panels(%1)").arg(number));
            ASSERT_NE(panel, nullptr);
            places << panel->geometry();
        }
        for (int i = 0; i < places.size(); ++i) {
            // No panel may reach past the bar's width, and no two may overlap.
            EXPECT_LE(places[i].right(), width) << "panel " << i + 1;
            for (int j = i + 1; j < places.size(); ++j) {
                EXPECT_FALSE(places[i].intersects(places[j])) << i + 1 << " and " << j + 1;
            }
        }
        // The whole path stays the panel's text, for its tooltip.
        EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), path);
    }
}
