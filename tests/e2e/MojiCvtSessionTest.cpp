#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"
#include "tools/ui/frmMojiCvt.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// A user converts the first line to half width with F6, confirms with Enter and undoes it, then
// upper-cases the second line from the toolbar, and finally selects too much.
TEST(MojiCvtSession, convertLinesFromTheMenuKeyAndTheToolbar) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    QPointer<frmMojiCvt> converter = window.findChild<frmMojiCvt*>(QStringLiteral("frmMojiCvt"));
    ASSERT_FALSE(converter.isNull()); // loaded at start-up, not shown
    EXPECT_FALSE(converter->isVisible());

    window.show();
    ASSERT_TRUE(IsActivated(&window));
    RichTextBox* area = window.RitEditor;
    area->setFocus();
    CommitThroughInputMethod(area, QStringLiteral("データ"));
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, QStringLiteral("abc"));

    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_F6);
    ASSERT_TRUE(converter->isVisible());
    EXPECT_EQ(converter->LblDef->text(), QStringLiteral("データ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == converter; }));
    ClickRow(converter->List1, 6); // 半角変換
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(area->Text(), QStringLiteral("ﾃﾞｰﾀ\r\nabc"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 9"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(converter.isNull());

    ASSERT_TRUE(IsActivated(&window));
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier); // the conversion undoes in one step
    EXPECT_EQ(area->Text(), QStringLiteral("データ\r\nabc"));

    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Home, Qt::ShiftModifier);
    TriggerCommand(&window, "moji_cv");
    converter = window.findChild<frmMojiCvt*>(QStringLiteral("frmMojiCvt"));
    ASSERT_FALSE(converter.isNull());
    EXPECT_TRUE(converter->isVisible());
    EXPECT_TRUE(converter->List1->selectedItems().isEmpty());
    ClickRow(converter->List1, 2); // 大文字変換
    converter->Command1->click();
    EXPECT_EQ(area->Text(), QStringLiteral("データ\r\nABC"));

    ASSERT_TRUE(IsActivated(&window));
    QTest::keyClicks(area, QStringLiteral("defghijklmnopqrstuvwxyz")); // 31 units in all
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_F6);
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown().first().prompt,
              QStringLiteral("一度に変換できるのは30文字までです。\r\n選択し直してください。"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (frmMojiCvt* open : window.findChildren<frmMojiCvt*>()) {
        EXPECT_FALSE(open->isVisible());
    }
}
