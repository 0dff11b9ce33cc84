/*
 * Tests the character converter window on its own, checking what the user sees when it opens, each
 * conversion, and each way of closing it. The fixture puts text between brackets in a RichTextBox,
 * selects the part inside the brackets, hands that text to the window with Fill and shows the
 * window. Tests then pick list rows and read the two preview labels, and then confirm or close.
 * Confirming writes the converted text over the selection. Each way out that the tests use ends
 * with destroyed(), which runs the pending deferred deletion and then checks the QPointer.
 */
#include "tools/ui/frmMojiCvt.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/UserInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The converter on its own, over an editing area whose text is "[" + selection + "]" with the
// part between the brackets selected.
class frmMojiCvtTest : public testing::Test {
protected:
    // The window has no parent, so the fixture owns it, and the QPointer turns null once the
    // window deletes itself.
    frmMojiCvtTest()
        : window(new frmMojiCvt(&editor, nullptr)) {}
    // If a test has already destroyed the window, data() is null and the delete does nothing.
    ~frmMojiCvtTest() override { delete window.data(); }

    void openOn(const QString& selection) {
        editor.setText(QStringLiteral("[") + selection + QStringLiteral("]"));
        editor.setSelStart(1);
        // Subtracting two leaves out both brackets: for "[abc]", with length 5, the selection
        // starts at 1 and is 3 long, which gives "abc".
        editor.setSelLength(editor.TextLength() - 2);
        // Fill gets the selected text before show, so both preview labels start from it.
        window->Fill(editor.SelText());
        window->show();
    }

    void pick(int row) { ClickRow(window->List1, row); }

    // Runs the deletion a close leaves for the event loop.
    bool destroyed() {
        // The deletion that deleteLater queues only happens when the event loop delivers it, so
        // sending the posted DeferredDelete events here lets isNull() report it right away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    RichTextBox editor;
    QPointer<frmMojiCvt> window;
};

// Each row gives a List1 index, the label expected at that index, the text placed between the
// brackets, and the result expected both in LblCvt and in the editor after confirming.
struct PickRow {
    const char* name;
    int row;
    const char* entry;
    const char* selection;
    const char* converted;
};

// Every selection spans a line break, which each conversion keeps.
const PickRow PickRows[] = {
    {"katakana_gakkou", 0, "カタカナ変換", "がっこう\r\nゝです", "ガッコウ\r\nヽデス"},
    {"hiragana_leaves_halfwidth", 1, "ひらがな変換", "ガッコウ\r\nｶﾞｯｺｳ", "がっこう\r\nｶﾞｯｺｳ"},
    {"upper_ascii_and_fullwidth", 2, "大文字変換", "abc\r\nａｂｃ", "ABC\r\nＡＢＣ"},
    {"lower_ascii_and_fullwidth", 3, "小文字変換", "ABC\r\nＡＢＣ", "abc\r\nａｂｃ"},
    {"proper_each_line_and_word", 4, "先頭大文字変換", "hELLO wORLD\r\n1ST", "Hello World\r\n1st"},
    {"wide_combines_sound_marks", 5, "全角変換", "abc 123\r\nﾃﾞｰﾀ", "ａｂｃ　１２３\r\nデータ"},
    {"narrow_splits_voiced", 6, "半角変換", "ａｂｃ　１２３\r\nデータ", "abc 123\r\nﾃﾞｰﾀ"},
};

class frmMojiCvtPick : public frmMojiCvtTest, public testing::WithParamInterface<PickRow> {};

} // namespace

// Command2 sits to the left of Command1, and the original text label sits above Label1, which sits
// above the converted label.
TEST_F(frmMojiCvtTest, startsWithSevenEntriesNothingPickedAndConfirmAsDefault) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("文字コンバータ"));
    EXPECT_EQ(window->size(), TwipsSize(5655, 3105));
    EXPECT_EQ(window->Frame1->title(), QStringLiteral("変換項目"));
    EXPECT_EQ(window->Frame2->title(), QStringLiteral("プレビュー"));
    ASSERT_EQ(window->List1->count(), 7);
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    EXPECT_EQ(window->LblDef->toolTip(), QStringLiteral("元の文字列"));
    EXPECT_EQ(window->LblCvt->toolTip(), QStringLiteral("変換後文字列"));
    EXPECT_EQ(window->Command1->text(), QStringLiteral("確定"));
    EXPECT_EQ(window->Command2->text(), QStringLiteral("取り消し"));
    EXPECT_TRUE(window->Command1->isDefault());
    EXPECT_LT(window->Command2->x(), window->Command1->x());
    EXPECT_LT(window->LblDef->y(), window->Label1->y());
    EXPECT_LT(window->Label1->y(), window->LblCvt->y());
}

TEST_P(frmMojiCvtPick, pickShowsTheConversionAndConfirmPutsItInPlace) {
    const PickRow& row = GetParam();
    openOn(QString::fromUtf8(row.selection));
    // This checks the label of the row before picking it, so a table row that points at the wrong
    // index fails here and not later in the conversion.
    EXPECT_EQ(window->List1->item(row.row)->text(), QString::fromUtf8(row.entry));

    pick(row.row);
    EXPECT_EQ(window->LblDef->text(), QString::fromUtf8(row.selection));
    EXPECT_EQ(window->LblCvt->text(), QString::fromUtf8(row.converted));

    // Confirming writes the result into the editor and also closes the window, which leaves a
    // deferred deletion for destroyed() to run.
    window->Command1->click();
    EXPECT_EQ(editor.Text(),
              QStringLiteral("[") + QString::fromUtf8(row.converted) + QStringLiteral("]"));
    EXPECT_TRUE(destroyed());
}

// The lambda names each instance after its row, for example
// Entries/frmMojiCvtPick.katakana_gakkou.
INSTANTIATE_TEST_SUITE_P(Entries, frmMojiCvtPick, testing::ValuesIn(PickRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Each conversion works on the original selection. For example, picking 5 and then 3 gives "ﾃﾞｰﾀ
// abc" rather than a lower-cased full-width form.
TEST_F(frmMojiCvtTest, eachPickStartsFromTheUnconvertedText) {
    openOn(QStringLiteral("ﾃﾞｰﾀ Abc"));
    pick(5); // 全角変換
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("データ　Ａｂｃ"));
    pick(6); // 半角変換
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("ﾃﾞｰﾀ Abc"));
    pick(5);
    pick(3); // 小文字変換: of the text above, not of its full-width form
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("ﾃﾞｰﾀ abc"));
    pick(0); // カタカナ変換 leaves half-width katakana as they are
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("ﾃﾞｰﾀ Abc"));
    EXPECT_EQ(window->LblDef->text(), QStringLiteral("ﾃﾞｰﾀ Abc"));
}

// With no row picked, confirming still writes the selection back, unchanged.
TEST_F(frmMojiCvtTest, confirmWithoutAPickPutsTheTextBackUnconverted) {
    openOn(QStringLiteral("abc"));
    window->Command1->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("[abc]"));
    EXPECT_TRUE(destroyed());
}

TEST_F(frmMojiCvtTest, keyboardPicksEntriesButFocusAlonePicksNone) {
    openOn(QStringLiteral("あいう"));
    window->activateWindow();
    // The window must be active before focusWidget() can report List1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->List1);
    // Giving List1 the focus picks nothing, so the preview still shows the original text.
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("あいう"));

    // The first Down picks the first entry, not the one after the row focus put the cursor on.
    QTest::keyClick(window->List1, Qt::Key_Down);
    ASSERT_EQ(window->List1->selectedItems().size(), 1);
    EXPECT_EQ(window->List1->currentRow(), 0);
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("アイウ"));
    QTest::keyClick(window->List1, Qt::Key_Down);
    // Row 1 turns the text into hiragana, so text that is already hiragana comes back the same.
    EXPECT_EQ(window->List1->currentRow(), 1);
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("あいう"));
    QTest::keyClick(window->List1, Qt::Key_Up);
    EXPECT_EQ(window->List1->currentRow(), 0);
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("アイウ"));

    QTest::keyClick(window->List1, Qt::Key_Return); // confirms from the list
    EXPECT_EQ(editor.Text(), QStringLiteral("[アイウ]"));
    EXPECT_TRUE(destroyed());
}

TEST_F(frmMojiCvtTest, cancelEscapeAndTheCloseBoxLeaveTheDocumentAndDestroyTheWindow) {
    // Each entry pairs a trace label with one way to close the window without confirming.
    const std::pair<const char*, std::function<void(frmMojiCvt&)>> ways[] = {
        {"取り消し", [](frmMojiCvt& w) { w.Command2->click(); }},
        {"Esc", [](frmMojiCvt& w) { QTest::keyClick(w.List1, Qt::Key_Escape); }},
        {"close box", [](frmMojiCvt& w) { w.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // After the first pass the previous window has deleted itself, so the QPointer is null and
        // a new window is made over the same editor.
        if (!window) {
            window = new frmMojiCvt(&editor, nullptr);
        }
        openOn(QStringLiteral("abc"));
        pick(2);
        close(*window);
        EXPECT_EQ(editor.Text(), QStringLiteral("[abc]"));
        // The selection over "abc" survives the close, as well as the text.
        EXPECT_EQ(editor.SelText(), QStringLiteral("abc"));
        EXPECT_TRUE(destroyed());
    }
}
