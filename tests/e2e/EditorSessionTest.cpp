/*
 * One end-to-end session on a frmEditor with fake services. Japanese is typed through the input
 * method over two lines, the document is emptied and retyped, and the window is left with F4,
 * answering the quit question first No and then Yes. Along the way the test checks the text, the
 * status bar's character count and whether the Save action is enabled.
 */
#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

// A user starts the editor, types Japanese over two lines, empties the document, refills it, and
// leaves through F4, changing their mind once.
TEST(EditorSession, typeEmptyRetypeAndExit) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    window.RitEditor->setFocus();
    QWidget* area = window.RitEditor;
    // Save is disabled while the document is empty and enabled once it has text, as the checks
    // before and after the typing show.
    auto* save = window.findChild<QAction*>(QStringLiteral("mnuSave"));

    EXPECT_FALSE(save->isEnabled());
    // The reading goes to the input method, and the committed text, here the same kana, is what
    // lands in the document.
    TypeThroughInputMethod(area, QStringLiteral("ふみっこ"), QStringLiteral("ふみっこ"));
    QTest::keyClick(area, Qt::Key_Return);
    TypeThroughInputMethod(area, QStringLiteral("にほんご"), QStringLiteral("日本語"));
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("ふみっこ\r\n日本語"));
    // 4 + 2 for the line break + 3 = 9.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 9"));
    EXPECT_TRUE(save->isEnabled());

    // Select all, then Backspace, empties the document.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Backspace);
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 0"));
    EXPECT_FALSE(save->isEnabled());

    QTest::keyClicks(area, QStringLiteral("a"));
    // Tab is typed into the text as a character; it does not move the focus.
    QTest::keyClick(area, Qt::Key_Tab);
    QTest::keyClicks(area, QStringLiteral("b"));
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("a\tb"));

    // The fake message box is primed with each answer before F4. No keeps the window open, and Yes
    // closes it.
    fakes.messages().answerNext(MessageBox::Answer::No);
    QTest::keyClick(area, Qt::Key_F4);
    EXPECT_TRUE(window.isVisible());
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    QTest::keyClick(area, Qt::Key_F4);
    EXPECT_FALSE(window.isVisible());
    // Both F4 presses asked the question.
    ASSERT_EQ(fakes.messages().shown().size(), 2);
    // The typing was never saved: the question says so, and No is its default.
    EXPECT_EQ(fakes.messages().shown().last().prompt,
              QStringLiteral("変更が保存されていません。\r\n終了しますか？"));
    EXPECT_EQ(fakes.messages().shown().last().kind, MessageBox::Kind::CautiousQuestion);
}
