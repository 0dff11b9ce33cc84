#include "tools/ui/frmKensaku.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The search window over an editing area of its own, the area's window active as the main
// window's would be.
class frmKensakuTest : public testing::Test {
protected:
    frmKensakuTest() {
        editor.resize(400, 300);
        editor.show();
        editor.activateWindow();
    }
    ~frmKensakuTest() override { delete window.data(); }

    // The document and its selection, then the window opened over them.
    void open(const QString& text, int selStart = 0, int selLength = 0) {
        editor.setText(text);
        editor.setSelStart(selStart);
        editor.setSelLength(selLength);
        window = new frmKensaku(&editor, messages, &editor);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void click(QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void search(const QString& findText, const QString& replacement = QString()) {
        window->Text1->setText(findText);
        window->Text2->setText(replacement);
    }

    QPair<int, int> selection() const { return {editor.SelStart(), editor.SelLength()}; }

    // The focus went to the editing area: its window became the active one.
    bool editorFocused() {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &editor; }) &&
               editor.hasFocus();
    }
    // The search window kept the focus.
    bool searchFocused() {
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == window && !editor.hasFocus();
    }

    bool destroyed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    void expectOneMessage(const char* prompt, const char* title) {
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown().first().prompt, QString::fromUtf8(prompt));
        EXPECT_EQ(messages.shown().first().title, QString::fromUtf8(title));
        EXPECT_EQ(messages.shown().first().kind, MessageBox::Kind::Notice);
        messages.clear();
    }

    RichTextBox editor;
    FakeMessageBox messages;
    QPointer<frmKensaku> window;
};

} // namespace

TEST_F(frmKensakuTest, windowHasItsPlaceCaptionsAndTabOrder) {
    open(QStringLiteral("text"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("検索 & 置換"));
    EXPECT_EQ(window->size(), TwipsSize(6885, 3075));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(window->Text1->geometry(), TwipsRect(360, 480, 4095, 375));
    EXPECT_EQ(window->Command3->geometry(), TwipsRect(5520, 2520, 1215, 375));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("検索文字列"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("置換文字列"));
    EXPECT_EQ(window->Command1->text(), QStringLiteral("検索"));
    EXPECT_EQ(window->Command2->text(), QStringLiteral("置換"));
    EXPECT_EQ(window->Command4->text(), QStringLiteral("全て置換"));
    EXPECT_EQ(window->Command3->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(window->Check4->text(), QStringLiteral("先頭から検索する"));
    EXPECT_EQ(window->ChkKubetu->text(),
              QStringLiteral("大文字と小文字、半角と全角、カナとひらがなの区別をする"));
    EXPECT_EQ(window->Command5->toolTip(), QStringLiteral("入れ替え"));
    EXPECT_FALSE(window->Command5->icon().isNull());
    EXPECT_TRUE(window->Command1->isDefault());
    EXPECT_EQ(window->Text1->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(window->Text1->font().pointSizeF(), 11.25);

    const QStringList order = {"Text1",    "Text2",  "Command1",  "Command2", "Command4",
                               "Command5", "Check4", "ChkKubetu", "Command3"};
    QStringList walked{window->focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        walked << window->focusWidget()->objectName();
    }
    EXPECT_EQ(walked, order);
}

TEST_F(frmKensakuTest, loadTakesTheSelectedWordAndEnterFindsItFromTheTop) {
    open(QStringLiteral("word and word"), 9, 4);
    EXPECT_EQ(window->Text1->text(), QStringLiteral("word"));
    EXPECT_EQ(window->Text1->selectedText(), QStringLiteral("word"));
    EXPECT_EQ(window->focusWidget(), window->Text1);
    EXPECT_TRUE(window->Check4->isChecked());
    EXPECT_FALSE(window->ChkKubetu->isChecked());
    EXPECT_EQ(selection(), qMakePair(0, 0));

    QTest::keyClick(window->Text1, Qt::Key_Return);
    EXPECT_EQ(selection(), qMakePair(0, 4));
    EXPECT_TRUE(editorFocused());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(frmKensakuTest, aSelectionOverALineBreakIsFoundAgain) {
    open(QStringLiteral("ab\r\ncd ab\r\ncd"), 7, 6);
    EXPECT_EQ(window->Text1->text(), QStringLiteral("ab\r\ncd"));
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(0, 6));
}

TEST_F(frmKensakuTest, loadWithNothingSelectedLeavesTheFindFieldEmpty) {
    open(QStringLiteral("abc"), 2);
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(selection(), qMakePair(0, 0));
}

struct ModeRow {
    const char* name;
    const char* document;
    const char* findText;
    bool distinguish;
    int foundAt; // -1: not found
};

class frmKensakuModes : public frmKensakuTest, public testing::WithParamInterface<ModeRow> {};

TEST_P(frmKensakuModes, findFollowsTheDistinctionBox) {
    const ModeRow& row = GetParam();
    open(QString::fromUtf8(row.document));
    search(QString::fromUtf8(row.findText));
    window->ChkKubetu->setChecked(row.distinguish);
    click(window->Command1);
    if (row.foundAt < 0) {
        expectOneMessage("検索が終わりました。", "検索");
        EXPECT_EQ(selection(), qMakePair(0, 0));
    } else {
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(selection(), qMakePair(row.foundAt, int(QString::fromUtf8(row.findText).size())));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, frmKensakuModes,
    testing::Values(ModeRow{"abc_unticked_finds_fullwidth_ABC", "x ＡＢＣ", "abc", false, 2},
                    ModeRow{"abc_ticked_misses_fullwidth_ABC", "x ＡＢＣ", "abc", true, -1},
                    ModeRow{"kana_unticked_finds_halfwidth_katakana", "これはｶﾅ", "かな", false, 3},
                    ModeRow{"kana_ticked_misses_halfwidth_katakana", "これはｶﾅ", "かな", true, -1},
                    ModeRow{"kana_ticked_finds_the_same_kana", "ｶﾅかな", "かな", true, 2},
                    ModeRow{"line_breaks_count_two", "a\r\nb\r\nc", "c", true, 6},
                    ModeRow{"empty_find_text_finds_nothing", "abc", "", false, -1}),
    [](const testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

TEST_F(frmKensakuTest, distinctionIsReadAtEveryClick) {
    open(QStringLiteral("ＡＢＣ abc"));
    search(QStringLiteral("abc"));
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(0, 3));
    window->ChkKubetu->setChecked(true);
    editor.setSelStart(0);
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(4, 3));
}

TEST_F(frmKensakuTest, findWalksToTheEndThenReportsUnticksAndRestartsWhenTicked) {
    open(QStringLiteral("ab\r\nab"));
    search(QStringLiteral("AB"));
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(0, 2));
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(4, 2));
    EXPECT_TRUE(messages.shown().isEmpty());

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    click(window->Command1);
    expectOneMessage("検索が終わりました。", "検索");
    EXPECT_FALSE(window->Check4->isChecked());
    EXPECT_EQ(selection(), qMakePair(4, 2)); // left as it was
    EXPECT_TRUE(searchFocused());

    click(window->Check4);
    EXPECT_TRUE(window->Check4->isChecked());
    EXPECT_EQ(selection(), qMakePair(0, 0));
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(0, 2));
}

TEST_F(frmKensakuTest, findWithTheCaretAtTheEndReportsAtOnce) {
    open(QStringLiteral("abab"));
    search(QStringLiteral("ab"));
    editor.setSelStart(4);
    click(window->Command1);
    expectOneMessage("検索が終わりました。", "検索");
    EXPECT_EQ(selection(), qMakePair(4, 0));
}

TEST_F(frmKensakuTest, replaceTakesTheFirstOccurrenceFromTheCaretAndSelectsFromThere) {
    open(QStringLiteral("one word, two word"));
    search(QStringLiteral("WORD"), QStringLiteral("line"));
    editor.setSelStart(2); // before the word, not on it
    click(window->Command2);
    EXPECT_EQ(editor.Text(), QStringLiteral("one line, two word"));
    expectOneMessage("置換が終了しました。", "置換");
    EXPECT_EQ(selection(), qMakePair(2, 4));
    EXPECT_TRUE(editorFocused());

    // After a find the occurrence is replaced and ends up selected; the next find goes on behind.
    click(window->Command1);
    EXPECT_EQ(selection(), qMakePair(14, 4));
    window->Text2->setText(QStringLiteral("words"));
    click(window->Command2);
    EXPECT_EQ(editor.Text(), QStringLiteral("one line, two words"));
    EXPECT_EQ(selection(), qMakePair(14, 5));
    messages.clear();
    click(window->Command1);
    expectOneMessage("検索が終わりました。", "検索");
}

TEST_F(frmKensakuTest, replaceWithNothingToReplaceStillReportsAndSelects) {
    open(QStringLiteral("abcdef"));
    search(QStringLiteral("zz"), QStringLiteral("xyz"));
    editor.setSelStart(1);
    editor.setSelLength(2); // SelLength plays no part
    click(window->Command2);
    EXPECT_EQ(editor.Text(), QStringLiteral("abcdef"));
    expectOneMessage("置換が終了しました。", "置換");
    EXPECT_EQ(selection(), qMakePair(1, 3));
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

TEST_F(frmKensakuTest, replaceAllReplacesEachOccurrenceOnceAndLeavesTheSelection) {
    open(QStringLiteral("a ba\r\nA"));
    search(QStringLiteral("a"), QStringLiteral("aa"));
    editor.setSelStart(2);
    editor.setSelLength(1);
    click(window->Command4);
    EXPECT_EQ(editor.Text(), QStringLiteral("aa baa\r\naa"));
    expectOneMessage("置換が終了しました。", "全て置換");
    EXPECT_EQ(selection(), qMakePair(3, 1)); // still on the b
    EXPECT_TRUE(searchFocused());

    window->ChkKubetu->setChecked(true);
    search(QStringLiteral("aa"), QString());
    click(window->Command4);
    EXPECT_EQ(editor.Text(), QStringLiteral(" b\r\n"));
}

TEST_F(frmKensakuTest, replaceAllWithNoOccurrenceKeepsTextAndFormatting) {
    open(QStringLiteral("red"));
    editor.setSelStart(0);
    editor.setSelLength(3);
    editor.setSelColor(0x0000FF);
    search(QStringLiteral("blue"), QStringLiteral("x"));
    click(window->Command4);
    EXPECT_EQ(editor.Text(), QStringLiteral("red"));
    expectOneMessage("置換が終了しました。", "全て置換");
    QTextCursor cursor(editor.document());
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
}

TEST_F(frmKensakuTest, swapWithAnEmptyReplacementMovesTheFindText) {
    open(QStringLiteral("text"));
    search(QStringLiteral("find"));
    click(window->Command5);
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(window->Text2->text(), QStringLiteral("find"));
    click(window->Command5);
    EXPECT_EQ(window->Text1->text(), QStringLiteral("find"));
    EXPECT_EQ(window->Text2->text(), QString());
}

TEST_F(frmKensakuTest, closeButtonAndEscapeDestroyTheWindow) {
    open(QStringLiteral("text"));
    click(window->Command3);
    EXPECT_TRUE(destroyed());

    open(QStringLiteral("text"));
    QTest::keyClick(window->Text1, Qt::Key_Escape);
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(editor.Text(), QStringLiteral("text"));
}
