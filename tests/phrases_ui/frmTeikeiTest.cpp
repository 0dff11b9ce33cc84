#include "phrases/ui/frmTeikei.h"
#include "editor/surface/Twips.h"
#include "phrases/PhraseTable.h"
#include "tests/support/UserInput.h"

#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

PhraseTable numberedTable() {
    PhraseTable table;
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        table.setBName(slot, QStringLiteral("名前%1").arg(slot));
        table.setLinput(slot, QStringLiteral("入力文%1").arg(slot));
    }
    return table;
}

// The registration window on its own, over a table filled with numbered names and texts; the
// captioning of the palette is counted, with the table as it stood at that moment.
class frmTeikeiTest : public testing::Test {
protected:
    frmTeikeiTest()
        : table(numberedTable())
        , window(new frmTeikei(
              table,
              [this] {
                  ++captioned;
                  tableWhenCaptioned = table;
              },
              nullptr)) {}
    ~frmTeikeiTest() override { delete window.data(); }

    void showActive() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Runs the deletion a close leaves for the event loop.
    bool destroyed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    void showTab(int index) {
        QTabBar* bar = window->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    PhraseTable table;
    int captioned = 0;
    PhraseTable tableWhenCaptioned;
    QPointer<frmTeikei> window;
};

} // namespace

TEST_F(frmTeikeiTest, holdsNineFramesOnTwoTabsWithConfirmAsDefault) {
    showActive();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("定形文登録"));
    EXPECT_EQ(window->size(), TwipsSize(6765, 6975));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(window->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->SSTab1->geometry(), TwipsRect(120, 120, 6495, 6135));
    EXPECT_EQ(window->SSTab1->tabText(0), QStringLiteral("定形文1\uFF5E5"));
    EXPECT_EQ(window->SSTab1->tabText(1), QStringLiteral("定形文6\uFF5E9"));
    EXPECT_EQ(window->SSTab1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->BName[1]);

    const int tops[] = {480, 1560, 2640, 3720, 4800};
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        if (slot == 6) {
            showTab(1);
        }
        QGroupBox* frame = window->Frame[slot];
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title(), QStringLiteral("定形文%1").arg(slot));
        EXPECT_EQ(QRect(frame->mapTo(window->SSTab1, QPoint()), frame->size()),
                  TwipsRect(120, tops[(slot - 1) % 5], 6135, 975));
        auto* name = frame->findChild<QLineEdit*>(QStringLiteral("BName_%1").arg(slot));
        auto* text = frame->findChild<QLineEdit*>(QStringLiteral("InputName_%1").arg(slot));
        ASSERT_EQ(name, window->BName[slot]);
        ASSERT_EQ(text, window->InputName[slot]);
        EXPECT_EQ(name->geometry(), TwipsRect(1080, 250, 1455, 270));
        EXPECT_EQ(text->geometry(), TwipsRect(1080, 590, 4695, 270));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), text);
        QStringList labels;
        for (const QLabel* label : frame->findChildren<QLabel*>()) {
            labels << label->text();
            EXPECT_EQ(label->font().family(), QStringLiteral("ＭＳ ゴシック"));
        }
        EXPECT_EQ(labels, (QStringList{"ボタン名：", "　入力文："}));
    }
    EXPECT_EQ(window->Torikesi->text(), QStringLiteral("取り消し"));
    EXPECT_EQ(window->Torikesi->geometry(), TwipsRect(3960, 6360, 975, 495));
    EXPECT_EQ(window->Kakutei->text(), QStringLiteral("確定"));
    EXPECT_EQ(window->Kakutei->geometry(), TwipsRect(5160, 6360, 1335, 495));
    EXPECT_TRUE(window->Kakutei->isDefault());
}

TEST_F(frmTeikeiTest, opensFilledFromTheTableAndRefillsOnRequest) {
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_EQ(window->BName[slot]->text(), table.BName(slot));
        EXPECT_EQ(window->InputName[slot]->text(), table.Linput(slot));
    }
    table.setLinput(4, QStringLiteral("新しい文"));
    table.setBName(8, QString());
    window->FillTeikeiFields();
    EXPECT_EQ(window->InputName[4]->text(), QStringLiteral("新しい文"));
    EXPECT_EQ(window->BName[8]->text(), QString());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(frmTeikeiTest, confirmCopiesAllEighteenFieldsThenCaptionsAndEnds) {
    showActive();
    PhraseTable edited;
    for (int slot = 1; slot <= 9; ++slot) {
        // Blanks and quotation marks are kept as typed: nothing is trimmed.
        edited.setBName(slot, slot == 3 ? QString() : QStringLiteral(" ボタン%1").arg(slot));
        edited.setLinput(slot, slot == 7 ? QString() : QStringLiteral("\"文%1\" ").arg(slot));
        window->BName[slot]->setText(edited.BName(slot));
        window->InputName[slot]->setText(edited.Linput(slot));
    }
    QTest::mouseClick(window->Kakutei, Qt::LeftButton);
    EXPECT_EQ(table, edited);
    EXPECT_EQ(captioned, 1);
    EXPECT_EQ(tableWhenCaptioned, edited);
    EXPECT_TRUE(destroyed());
}

TEST_F(frmTeikeiTest, enterInAnyFieldConfirms) {
    struct Row {
        const char* field;
        int slot;
    };
    const Row rows[] = {{"BName_1", 1}, {"InputName_5", 5}, {"BName_6", 6}, {"InputName_9", 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        table = numberedTable();
        delete window.data();
        window = new frmTeikei(
            table, [this] { ++captioned; }, nullptr);
        showActive();
        if (row.slot > 5) {
            showTab(1);
        }
        auto* field = window->findChild<QLineEdit*>(QLatin1String(row.field));
        field->setFocus();
        field->selectAll();
        CommitThroughInputMethod(field, QStringLiteral("日本語"));
        QTest::keyClick(field, Qt::Key_Return);
        const QString stored = QLatin1String(row.field).startsWith(QLatin1String("BName"))
                                   ? table.BName(row.slot)
                                   : table.Linput(row.slot);
        EXPECT_EQ(stored, QStringLiteral("日本語"));
        EXPECT_TRUE(destroyed());
    }
}

TEST_F(frmTeikeiTest, cancelEscapeAndTheCloseBoxLeaveTheTable) {
    const std::pair<const char*, std::function<void(frmTeikei&)>> ways[] = {
        {"取り消し", [](frmTeikei& w) { QTest::mouseClick(w.Torikesi, Qt::LeftButton); }},
        {"Esc", [](frmTeikei& w) { QTest::keyClick(w.InputName[2], Qt::Key_Escape); }},
        {"close box", [](frmTeikei& w) { w.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        delete window.data();
        window = new frmTeikei(
            table, [this] { ++captioned; }, nullptr);
        showActive();
        window->BName[1]->setText(QStringLiteral("変更"));
        window->InputName[2]->setText(QStringLiteral("変更"));
        close(*window);
        EXPECT_TRUE(destroyed());
        EXPECT_EQ(table, numberedTable());
    }
    EXPECT_EQ(captioned, 0);
}

TEST_F(frmTeikeiTest, aTextOfAnyLengthSurvivesOpeningAndConfirming) {
    const QString longText = QStringLiteral("長い定形文。").repeated(8000); // 48000 characters
    table.setLinput(1, longText);
    window->FillTeikeiFields();
    showActive();
    QTest::keyClick(window->BName[1], Qt::Key_Return);
    EXPECT_EQ(table.Linput(1), longText);
}
