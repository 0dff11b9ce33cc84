/*
 * Tests the repeated-character window, which replaces the editor selection with a block of one
 * character. The block has a given number of rows and columns, may end each row with a break, and
 * is drawn in a colour chosen on a swatch. The fixture builds the window with the editor, a
 * callback that returns textColour, a shared FakeMessageBox, and a factory whose FakeCommonDialog
 * is kept in dialog. The editor holds "[x]" with the x selected. The helpers fill the fields in
 * three ways: typed keys, a paste that arrives as one change, and an input-method commit. Insert
 * leaves the window open, Close and Esc only hide it, and the close box destroys it.
 */
#include "tools/ui/frmMojiLine.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tests/support/FakeCommonDialog.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/QStringPrinter.h"
#include "tools/ui/UpDown.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// These are the values that Picture1Colour() and FromQColor() return, and the tests compare
// against them.
constexpr Colour Blue = 0xFF0000;
constexpr Colour Purple = 0x800080;
constexpr Colour Red = 0x0000FF;

// The window on its own, over an editing area holding "[x]" with the x selected; the editor's
// current text colour (Picture2's on the main window) is red.
class frmMojiLineTest : public testing::Test {
protected:
    frmMojiLineTest()
        : messages(std::make_shared<FakeMessageBox>())
        , window(new frmMojiLine(
              &editor, [this] { return textColour; }, messages,
              [this](QWidget*) {
                  auto made = std::make_unique<FakeCommonDialog>();
                  // The window owns the dialog, and the fixture keeps only a raw pointer, which is
                  // good for as long as the window lives.
                  dialog = made.get();
                  return made;
              },
              nullptr)) {
        // The selection is set after construction and before the window is shown.
        editor.setText(QStringLiteral("[x]"));
        editor.setSelStart(1);
        editor.setSelLength(1);
        window->show();
    }
    ~frmMojiLineTest() override { delete window.data(); }

    // What a user types into a field after selecting all of it; "" deletes it.
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        // Sending the keys of an empty string would do nothing, so Backspace over the selected
        // text is what empties the field.
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, text);
        }
    }

    // A text pasted over the whole field, arriving in one change.
    static void paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        // Pasting replaces the text in one change, so "00" never passes through a single "0",
        // which the rows field would turn back into 1.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Japanese and symbols arrive through the input method.
    static void commit(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QInputMethodEvent event;
        // The commit string replaces the selected text in one input-method event.
        event.setCommitString(text);
        QCoreApplication::sendEvent(field, &event);
    }

    // The box is set last, because changing the rows field also checks or clears Check1.
    void fillIn(const QString& character, const char* rows, const char* columns, bool breaks) {
        commit(window->txtMoji, character);
        paste(window->txtGyo, QLatin1String(rows));
        paste(window->txtRetu, QLatin1String(columns));
        window->Check1->setChecked(breaks);
    }

    void insert() {
        // If Command1 is disabled, the ASSERT only leaves this helper, and the test carries on
        // after a fatal failure has been recorded.
        ASSERT_TRUE(window->Command1->isEnabled());
        QTest::mouseClick(window->Command1, Qt::LeftButton);
    }

    // The text colour of every character in [from, to) of the document, when they share one.
    std::optional<Colour> colourOf(int from, int to) {
        std::optional<Colour> shared;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Each fragment is clipped to [from, to). For example, a fragment at 0 with length
                // 4, tested against [1, 3), counts only as [1, 3).
                const int start = std::max(fragment.position(), from);
                const int end = std::min(fragment.position() + fragment.length(), to);
                if (start >= end) {
                    continue;
                }
                const Colour colour = FromQColor(fragment.charFormat().foreground().color());
                // A second colour anywhere in the range means the range has no single colour.
                if (shared && *shared != colour) {
                    return std::nullopt;
                }
                shared = colour;
            }
        }
        return shared;
    }

    bool destroyed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    RichTextBox editor;
    // The window reads this through its callback each time it needs the editor's text colour.
    Colour textColour = Red;
    std::shared_ptr<FakeMessageBox> messages;
    FakeCommonDialog* dialog = nullptr;
    QPointer<frmMojiLine> window;
};

} // namespace

TEST_F(frmMojiLineTest, startsEmptyWithOneByOneInBlackAndIsModal) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("連続文字"));
    EXPECT_EQ(window->size(), TwipsSize(4395, 1530));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->txtMoji->text(), QString());
    EXPECT_EQ(window->txtMoji->alignment(), Qt::AlignCenter);
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->txtRetu->text(), QStringLiteral("1"));
    EXPECT_EQ(window->txtGyo->maxLength(), 2);
    EXPECT_EQ(window->txtRetu->maxLength(), 2);
    EXPECT_TRUE(window->txtGyo->alignment() & Qt::AlignRight);
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_EQ(window->Check1->text(), QStringLiteral(" 末尾を改行する"));
    const QImage box = window->Check1->grab().toImage();
    // This samples a pixel near the right edge, at mid height, away from the check box text.
    EXPECT_EQ(box.pixelColor(box.width() - 2, box.height() / 2), ToQColor(0xC0C0C0));
    EXPECT_EQ(window->Picture1Colour(), 0x000000u);
    EXPECT_EQ(window->Command1->text(), QStringLiteral("挿 入"));
    EXPECT_EQ(window->Command2->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(window->Command1->isDefault());
    EXPECT_EQ(window->findChild<UpDown*>(QStringLiteral("UpDown1")), window->UpDown1);
    // The factory has already run, so tests can queue answers on dialog before they click the
    // swatch.
    EXPECT_NE(dialog, nullptr);
}

struct BlockRow {
    const char* name;
    const char* rows;
    const char* columns;
    bool breaks;
    const char* inserted;
};

// Each row names its input: character, rows × columns, and whether rows end with a line break.
const BlockRow BlockRows[] = {
    {"square_3x5_breaks", "3", "5", true, "■■■■■\r\n■■■■■\r\n■■■■■\r\n"},
    {"square_3x5_one_line", "3", "5", false, "■■■■■■■■■■■■■■■"},
    {"columns_00_breaks_only", "3", "00", true, "\r\n\r\n\r\n"},
    {"columns_00_no_breaks_removes_selection", "3", "00", false, ""},
    {"rows_half_rounds_to_even", "2.", " 1", false, "■■"},
    {"columns_padded_number", "1", "2 ", false, "■■"},
};

class frmMojiLineBlock : public frmMojiLineTest, public testing::WithParamInterface<BlockRow> {};

// The swatch is set to Blue through the fake dialog before the fields are filled, so every
// inserted character should come out blue.
TEST_P(frmMojiLineBlock, replacesTheSelectionInTheSwatchColourAsOneUndoStep) {
    const BlockRow& row = GetParam();
    window->Picture1->setFocus();
    dialog->chooseColour(Blue);
    QTest::mouseClick(window->Picture1, Qt::LeftButton);
    ASSERT_EQ(window->Picture1Colour(), Blue);
    fillIn(QStringLiteral("■"), row.rows, row.columns, row.breaks);
    insert();

    const QString inserted = QString::fromUtf8(row.inserted);
    EXPECT_EQ(editor.Text(), QStringLiteral("[") + inserted + QStringLiteral("]"));
    // The cursor ends just after the inserted text. For 3×5 with breaks, that text is 15
    // characters plus three "\r\n" pairs, 21 in all, so SelStart is 22.
    EXPECT_EQ(editor.SelStart(), 1 + inserted.size());
    const int documentEnd = editor.toDocumentPosition(1 + inserted.size());
    // Rows that insert no character would give nullopt, so the colour check only runs when a ■
    // went in.
    if (inserted.contains(u'■')) {
        EXPECT_EQ(colourOf(1, documentEnd), Blue);
    }
    // The editor's text colour is back to Red after the blue insert.
    EXPECT_EQ(editor.SelColor(), Red);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("連続文字"));

    // A single undo brings back "[x]", so the whole block is one undo step.
    editor.undo();
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
}

INSTANTIATE_TEST_SUITE_P(Blocks, frmMojiLineBlock, testing::ValuesIn(BlockRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmMojiLineTest, captionShowsTheBusyMarkWhileTheRowsGoIn) {
    QStringList captions;
    // Every Change signal from the editor during the insert records the title at that moment,
    // which shows what the title was while the rows were going in.
    QObject::connect(&editor, &RichTextBox::Change, window,
                     [&] { captions << window->windowTitle(); });
    fillIn(QStringLiteral("★"), "2", "3", true);
    insert();
    ASSERT_FALSE(captions.isEmpty());
    for (const QString& caption : captions) {
        EXPECT_EQ(caption, QStringLiteral("連続文字 -描画中-"));
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("連続文字"));
}

// Pasting "00" keeps "00" and leaves the box clear. The insert then adds no text, yet the x ends
// up in Red, the callback colour, rather than the Purple set on the selection.
TEST_F(frmMojiLineTest, rowsOf00InsertNothingButTheSelectionTakesTheTextColour) {
    editor.setSelColor(Purple);
    commit(window->txtMoji, QStringLiteral("■"));
    paste(window->txtGyo, QStringLiteral("00"));
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("00"));
    EXPECT_FALSE(window->Check1->isChecked());
    window->Check1->setChecked(true);
    insert();
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
    EXPECT_EQ(editor.SelText(), QStringLiteral("x"));
    EXPECT_EQ(colourOf(1, 2), Red);
}

TEST_F(frmMojiLineTest, columnsThatAreNoCountInsertNoRowsAndHarmNothing) {
    // Each of these column values stays in the field as typed, and the insert changes nothing and
    // shows no message.
    for (const char* columns : {"ab", "-1", "-", "1x"}) {
        SCOPED_TRACE(columns);
        fillIn(QStringLiteral("■"), "3", columns, true);
        EXPECT_EQ(window->txtRetu->text(), QLatin1String(columns));
        insert();
        EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("連続文字"));
        EXPECT_TRUE(messages->shown().isEmpty());
    }
}

TEST_F(frmMojiLineTest, anEmptyCharacterIsRefusedWithAMessageAndFocusBackInTheField) {
    // The window must be active for hasFocus() to mean anything. Command1 takes the focus first,
    // so moving the focus to txtMoji is the window's own doing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    retype(window->txtGyo, QStringLiteral("3"));
    window->Command1->setFocus();
    insert();
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown()[0].prompt, QStringLiteral("文字を入力してください。"));
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages->shown()[0].kind, MessageBox::Kind::Notice);
    EXPECT_TRUE(window->txtMoji->hasFocus());
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("3"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(frmMojiLineTest, theRowsFieldSetsTheBoxAndAnEmptiedOrZeroFieldGetsItsOneBack) {
    struct Step {
        const char* typed;
        const char* field;
        bool checked;
    };
    // In this table the box is checked only for 2, 99 and 5, and an emptied field or "0" goes back
    // to "1" with the box clear.
    const Step steps[] = {{"2", "2", true},    {"1", "1", false},   {"99", "99", true},
                          {"", "1", false},    {"5", "5", true},    {"0", "1", false},
                          {"-3", "-3", false}, {"1.", "1.", false}, {"x", "x", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        retype(window->txtGyo, QLatin1String(step.typed));
        EXPECT_EQ(window->txtGyo->text(), QLatin1String(step.field));
        EXPECT_EQ(window->Check1->isChecked(), step.checked);
    }
    // The 1 put back is selected, so the next key replaces it; 00 arrives by a paste.
    retype(window->txtGyo, QStringLiteral("0"));
    QTest::keyClicks(window->txtGyo, QStringLiteral("3"));
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("3"));
    paste(window->txtGyo, QStringLiteral("00"));
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("00"));
    EXPECT_FALSE(window->Check1->isChecked());
    // The columns field also puts back 1 when it is emptied or set to "0".
    for (const char* typed : {"", "0"}) {
        retype(window->txtRetu, QLatin1String(typed));
        EXPECT_EQ(window->txtRetu->text(), QStringLiteral("1")) << typed;
    }

    // The box follows the field only when the field changes.
    retype(window->txtGyo, QStringLiteral("4"));
    window->Check1->setChecked(false);
    fillIn(QStringLiteral("a"), "4", "2", false);
    insert();
    // With 4 rows, 2 columns and no breaks, the block is 8 a's on one line.
    EXPECT_EQ(editor.Text(), QStringLiteral("[aaaaaaaa]"));
}

TEST_F(frmMojiLineTest, spinControlsStepWithinOneToNinetyNineAndWriteTheField) {
    QToolButton* up = window->UpDown1->upButton();
    QToolButton* down = window->UpDown1->downButton();
    // Up from 1 gives 2 and checks the box. The two downs then stop at 1, not 0, and clear the
    // box.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->Check1->isChecked());
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("1"));
    EXPECT_FALSE(window->Check1->isChecked());

    retype(window->txtGyo, QStringLiteral("98"));
    // Arrow keys in the field step the value too. From 98, two ups stop at 99.
    QTest::keyClick(window->txtGyo, Qt::Key_Up);
    QTest::keyClick(window->txtGyo, Qt::Key_Up);
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("99"));
    paste(window->txtGyo, QStringLiteral("00"));
    // Clicking up from "00" gives 1.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("1"));

    retype(window->txtRetu, QStringLiteral("ab"));
    // When the columns field holds no number, up gives 2, and UpDown2 holds 2 as well.
    QTest::mouseClick(window->UpDown2->upButton(), Qt::LeftButton);
    EXPECT_EQ(window->txtRetu->text(), QStringLiteral("2"));
    EXPECT_EQ(window->UpDown2->Value(), 2);
}

TEST_F(frmMojiLineTest, theSwatchTakesAConfirmedColourAndKeepsItsOwnOnCancel) {
    dialog->chooseColour(Purple);
    QTest::mouseClick(window->Picture1, Qt::LeftButton);
    EXPECT_EQ(window->Picture1Colour(), Purple);
    const QImage swatch = window->Picture1->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.rect().center()), ToQColor(Purple));
    // Cancelling leaves Purple on the swatch. Both clicks still call the dialog, so it records two
    // calls.
    dialog->cancelNext();
    QTest::mouseClick(window->Picture1, Qt::LeftButton);
    EXPECT_EQ(window->Picture1Colour(), Purple);
    ASSERT_EQ(dialog->calls().size(), 2);
    EXPECT_EQ(dialog->calls()[0].method, QStringLiteral("ShowColor"));
}

TEST_F(frmMojiLineTest, theCharacterFieldHoldsOneWholeCharacter) {
    // Each pair is the text committed and the text kept. The field keeps the first whole
    // character, so 𠮷, a surrogate pair, is never split, and anything after it is dropped.
    const std::pair<const char*, const char*> rows[] = {
        {"0", "0"},     {" ", " "},    {"■", "■"},   {"𠮷", "𠮷"},
        {"ああ", "あ"}, {"𠮷x", "𠮷"}, {"a𠮷", "a"},
    };
    for (const auto& [typed, kept] : rows) {
        commit(window->txtMoji, QString::fromUtf8(typed));
        EXPECT_EQ(window->txtMoji->text(), QString::fromUtf8(kept)) << typed;
    }
    retype(window->txtRetu, QStringLiteral("2"));
    insert();
    // The last commit leaves "a", which becomes "aa" with one row and 2 columns.
    EXPECT_EQ(editor.Text(), QStringLiteral("[aa]"));
}

TEST_F(frmMojiLineTest, ninetyNineRowsOfNinetyNineColumns) {
    fillIn(QStringLiteral("■"), "99", "99", true);
    insert();
    // Because every row ends with a break, splitting the text after "[" gives 99 full lines and
    // then "]" alone.
    const QStringList lines = editor.Text().mid(1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 100);
    for (int line = 0; line < 99; ++line) {
        EXPECT_EQ(lines[line], QString(99, QChar(u'■'))) << line;
    }
    EXPECT_EQ(lines[99], QStringLiteral("]"));
}

TEST_F(frmMojiLineTest, textTypedAfterAnInsertHasTheTextColourNotTheSwatchColour) {
    dialog->chooseColour(Blue);
    QTest::mouseClick(window->Picture1, Qt::LeftButton);
    fillIn(QStringLiteral("■"), "1", "2", false);
    insert();
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    ASSERT_FALSE(window->isVisible());

    // Typing goes in at the cursor left after the block, and that text takes the editor's Red, not
    // the swatch colour.
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    EXPECT_EQ(editor.Text(), QStringLiteral("[■■ab]"));
    EXPECT_EQ(colourOf(1, 3), Blue);
    EXPECT_EQ(colourOf(3, 5), Red);
}

TEST_F(frmMojiLineTest, closeAndEscHideWithTheFieldsKeptTheCloseBoxDestroys) {
    fillIn(QStringLiteral("●"), "7", "8", false);
    dialog->chooseColour(Purple);
    QTest::mouseClick(window->Picture1, Qt::LeftButton);
    // Close only hides the window, and when it is shown again the character, the counts, the box
    // and the swatch are all as they were.
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(destroyed());

    window->show();
    EXPECT_EQ(window->txtMoji->text(), QStringLiteral("●"));
    EXPECT_EQ(window->txtGyo->text(), QStringLiteral("7"));
    EXPECT_EQ(window->txtRetu->text(), QStringLiteral("8"));
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_EQ(window->Picture1Colour(), Purple);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(destroyed());

    window->show();
    // close() is what destroys the window, and the document is left as "[x]".
    window->close();
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(editor.Text(), QStringLiteral("[x]"));
}
