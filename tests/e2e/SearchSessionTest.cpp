#include "app/MainToolbar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"
#include "tools/ui/frmKensaku.h"

#include <QAction>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The editor with a document typed in through the input method, the main window active.
class SearchSession : public testing::Test {
protected:
    SearchSession()
        : window(fakes.services()) {
        window.show();
        window.activateWindow();
    }

    // Each line committed through the input method, Enter between the lines.
    void type(const QString& text) {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(window.RitEditor, Qt::Key_Return);
            }
            CommitThroughInputMethod(window.RitEditor, lines[i]);
        }
    }

    void select(int start, int length) {
        window.RitEditor->setSelStart(start);
        window.RitEditor->setSelLength(length);
    }

    frmKensaku* searchWindow() { return window.findChild<frmKensaku*>(); }

    // Ctrl+F as the user presses it in the editing area.
    void pressCtrlF() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.RitEditor->setFocus();
        QTest::keyClick(window.RitEditor, Qt::Key_F, Qt::ControlModifier);
        ASSERT_NE(searchWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(searchWindow()));
    }

    QTextCharFormat formatAt(int documentPosition) {
        QTextCursor cursor(window.RitEditor->document());
        cursor.setPosition(documentPosition + 1);
        return cursor.charFormat();
    }

    FakeServices fakes;
    frmEditor window;
};

} // namespace

// Select a word, Ctrl+F, Enter finds its first occurrence; a second Ctrl+F only brings the open
// window forward; closed and opened again, it starts afresh.
TEST_F(SearchSession, ctrlFOpensOnTheSelectionAndBringsTheOpenWindowForward) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    QTest::keyClick(window.RitEditor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(searchWindow(), nullptr); // nothing to search in an empty document

    type(QStringLiteral("りんごとミカン\r\nリンゴとみかん"));
    select(13, 3); // the second ミカン, written みかん
    pressCtrlF();
    QPointer<frmKensaku> first = searchWindow();
    EXPECT_EQ(first->Text1->text(), QStringLiteral("みかん"));
    EXPECT_EQ(first->Text1->selectedText(), QStringLiteral("みかん"));
    EXPECT_TRUE(first->Check4->isChecked());
    EXPECT_EQ(window.RitEditor->SelStart(), 0);
    EXPECT_EQ(window.RitEditor->SelLength(), 0);

    QTest::keyClick(first->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.RitEditor->SelStart(), 4); // ミカン, before the word that was selected
    EXPECT_EQ(window.RitEditor->SelLength(), 3);
    EXPECT_TRUE(window.RitEditor->hasFocus());

    first->Text1->setText(QStringLiteral("kept"));
    select(0, 3);
    pressCtrlF();
    EXPECT_EQ(searchWindow(), first.data());
    EXPECT_EQ(window.findChildren<frmKensaku*>().size(), 1);
    EXPECT_EQ(first->Text1->text(), QStringLiteral("kept"));
    EXPECT_EQ(window.RitEditor->SelStart(), 0);
    EXPECT_EQ(window.RitEditor->SelLength(), 3);

    QTest::keyClick(first->focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    TriggerCommand(window.Toolbar1, "Seach");
    ASSERT_NE(searchWindow(), nullptr);
    EXPECT_EQ(searchWindow()->Text1->text(), QStringLiteral("りんご"));
}

// Replace all in a coloured document with several fonts: only the occurrences change, each taking
// the format of its first character, in one step that Ctrl+Z takes back whole.
TEST_F(SearchSession, replaceAllKeepsTheFormattingAndUndoesInOneStep) {
    const QString original = QStringLiteral("赤いリンゴ、青いりんご\r\n緑のﾘﾝｺﾞ");
    type(original);
    select(0, 2);
    window.RitEditor->setSelColor(0x0000FF); // 赤い red
    select(2, 1);
    window.RitEditor->setSelColor(0x00FF00); // the リ of リンゴ green, ンゴ stays black
    select(6, 2);
    window.RitEditor->setSelColor(0xFF0000); // 青い blue
    select(8, 3);
    window.RitEditor->setSelBold(true); // りんご bold
    select(13, 2);
    window.RitEditor->setSelFontName(QStringLiteral("IPAGothic")); // 緑の in another font
    window.RitEditor->setSelFontSize(20);
    window.RitEditor->setSelColor(0x000000);
    select(0, 0);

    pressCtrlF();
    frmKensaku* search = searchWindow();
    search->Text1->setText(QStringLiteral("りんご"));
    search->Text2->setText(QStringLiteral("林檎"));
    QTest::mouseClick(search->Command4, Qt::LeftButton);
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown().first().title, QStringLiteral("全て置換"));

    // ﾘﾝｺﾞ is four units and folds to four, so it is no occurrence of りんご.
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("赤い林檎、青い林檎\r\n緑のﾘﾝｺﾞ"));
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(Qt::green)); // 林 as リ was
    EXPECT_EQ(formatAt(3).foreground().color(), QColor(Qt::green)); // 檎 as リ was
    EXPECT_EQ(formatAt(4).foreground().color(), QColor(Qt::black)); // 、
    EXPECT_EQ(formatAt(5).foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(formatAt(6).font().bold()); // い
    EXPECT_TRUE(formatAt(7).font().bold());  // 林檎 as りんご was
    EXPECT_TRUE(formatAt(8).font().bold());
    select(11, 2);
    EXPECT_EQ(window.RitEditor->SelFontName(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(window.RitEditor->SelFontSize(), 20.0);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.RitEditor->setFocus();
    QTest::keyClick(window.RitEditor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.RitEditor->Text(), original);
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(Qt::green));
    EXPECT_EQ(formatAt(3).foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(formatAt(8).font().bold());
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(Qt::red));
}

// Find, then replace: the found word is replaced in its own format and selected; the rest of the
// document keeps its colours.
TEST_F(SearchSession, findThenReplaceKeepsColoursOutsideTheMatch) {
    type(QStringLiteral("one TWO three two"));
    select(0, 3);
    window.RitEditor->setSelColor(0xFF0000); // one blue
    select(4, 3);
    window.RitEditor->setSelColor(0x0000FF); // TWO red
    select(0, 0);

    pressCtrlF();
    frmKensaku* search = searchWindow();
    search->Text1->setText(QStringLiteral("two"));
    search->Text2->setText(QStringLiteral("2"));
    QTest::mouseClick(search->Command1, Qt::LeftButton);
    EXPECT_EQ(window.RitEditor->SelStart(), 4);
    QTest::mouseClick(search->Command2, Qt::LeftButton);

    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("one 2 three two"));
    EXPECT_EQ(window.RitEditor->SelStart(), 4);
    EXPECT_EQ(window.RitEditor->SelLength(), 1);
    EXPECT_EQ(formatAt(4).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(formatAt(6).foreground().color(), QColor(Qt::black));
}
