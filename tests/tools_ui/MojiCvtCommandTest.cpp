#include "tools/ui/MojiCvtCommand.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/UserInput.h"
#include "tools/ui/frmMojiCvt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The command over an editing area in an owner window, with a fake message box.
class MojiCvtCommandTest : public testing::Test {
protected:
    MojiCvtCommandTest()
        : editor(new RichTextBox(&owner))
        , messages(std::make_shared<FakeMessageBox>())
        , command(new MojiCvtCommand(editor, messages, &owner)) {
        owner.show();
    }

    void select(int start, int length) {
        editor->setSelStart(start);
        editor->setSelLength(length);
    }

    void pick(frmMojiCvt* window, int row) { ClickRow(window->List1, row); }

    QWidget owner;
    RichTextBox* editor;
    std::shared_ptr<FakeMessageBox> messages;
    MojiCvtCommand* command;
};

struct LimitRow {
    const char* name;
    const char* text;
    bool opens;
};

// The limit counts UTF-16 units: a line break is two, a character outside the BMP two.
const LimitRow LimitRows[] = {
    {"thirty_letters_open", "abcdefghijklmnopqrstuvwxyz1234", true},
    {"thirty_one_letters_refused", "abcdefghijklmnopqrstuvwxyz12345", false},
    {"twenty_eight_kana_and_a_line_break_open",
     "あいうえおかきくけこさしすせそ\r\nたちつてとなにぬねのはひふ", true},
    {"twenty_nine_kana_and_a_line_break_refused",
     "あいうえおかきくけこさしすせそ\r\nたちつてとなにぬねのはひふへ", false},
    {"fifteen_surrogate_pairs_open", "𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷", true},
    {"fifteen_surrogate_pairs_and_a_letter_refused", "𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷𠮷a", false},
};

class MojiCvtCommandLimit : public MojiCvtCommandTest,
                            public testing::WithParamInterface<LimitRow> {};

} // namespace

TEST_F(MojiCvtCommandTest, loadCreatesTheWindowHiddenWithNothingPicked) {
    command->Load();
    frmMojiCvt* window = command->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    command->Load();
    EXPECT_EQ(command->window(), window);
}

TEST_P(MojiCvtCommandLimit, aSelectionOfAtMostThirtyUnitsOpensTheWindow) {
    const LimitRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    editor->setText(text);
    select(0, editor->TextLength());
    command->Run();

    if (row.opens) {
        ASSERT_NE(command->window(), nullptr);
        EXPECT_TRUE(command->window()->isVisible());
        EXPECT_EQ(command->window()->LblDef->text(), text);
        EXPECT_EQ(command->window()->LblCvt->text(), text);
        EXPECT_TRUE(messages->shown().isEmpty());
    } else {
        EXPECT_EQ(command->window(), nullptr);
        ASSERT_EQ(messages->shown().size(), 1);
        const FakeMessageBox::Shown& shown = messages->shown().first();
        EXPECT_EQ(shown.prompt,
                  QStringLiteral("一度に変換できるのは30文字までです。\r\n選択し直してください。"));
        EXPECT_EQ(shown.title, QStringLiteral("確認"));
        EXPECT_EQ(shown.kind, MessageBox::Kind::Notice);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, MojiCvtCommandLimit, testing::ValuesIn(LimitRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MojiCvtCommandTest, aRefusalLeavesAnOpenWindowAsItWas) {
    editor->setText(QStringLiteral("abc") + QString(31, QLatin1Char('x')));
    select(0, 3);
    command->Run();
    frmMojiCvt* window = command->window();
    pick(window, 2);

    select(3, 31);
    command->Run();
    EXPECT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(command->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->LblDef->text(), QStringLiteral("abc"));
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("ABC"));
}

TEST_F(MojiCvtCommandTest, anEmptySelectionOpensEmptyAndConfirmInsertsNothing) {
    editor->setText(QStringLiteral("abc"));
    select(1, 0);
    command->Run();
    frmMojiCvt* window = command->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->LblDef->text(), QString());
    EXPECT_EQ(window->LblCvt->text(), QString());

    pick(window, 5);
    window->Command1->click();
    EXPECT_EQ(editor->Text(), QStringLiteral("abc"));
    EXPECT_EQ(command->window(), nullptr);
}

TEST_F(MojiCvtCommandTest, confirmReplacesTheSelectionOfThatMomentNotTheTextShown) {
    editor->setText(QStringLiteral("abc def"));
    select(0, 3);
    command->Run();
    pick(command->window(), 2); // 大文字変換

    select(4, 3); // the user selects something else in the editor meanwhile
    command->window()->Command1->click();
    EXPECT_EQ(editor->Text(), QStringLiteral("abc ABC"));
    EXPECT_EQ(editor->SelStart(), 7);
}

TEST_F(MojiCvtCommandTest, runningAgainWhileShownRefillsBothLabelsAndKeepsTheHighlight) {
    editor->setText(QStringLiteral("abc def"));
    select(0, 3);
    command->Run();
    frmMojiCvt* window = command->window();
    pick(window, 2);

    select(4, 3);
    command->Run();
    EXPECT_EQ(command->window(), window);
    EXPECT_EQ(window->LblDef->text(), QStringLiteral("def"));
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("def"));
    EXPECT_EQ(window->List1->currentRow(), 2);

    pick(window, 2); // the highlighted entry, clicked again, converts the new text
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("DEF"));
}

TEST_F(MojiCvtCommandTest, theNextOpeningAfterACloseMakesAFreshWindow) {
    editor->setText(QStringLiteral("abc"));
    select(0, 3);
    command->Run();
    pick(command->window(), 2);
    command->window()->Command2->click();
    EXPECT_EQ(command->window(), nullptr);

    // Opened again before the closed window has been deleted.
    command->Run();
    frmMojiCvt* window = command->window();
    ASSERT_NE(window, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(command->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    EXPECT_EQ(window->LblCvt->text(), QStringLiteral("abc"));
    EXPECT_EQ(owner.findChildren<frmMojiCvt*>().size(), 1);
}
