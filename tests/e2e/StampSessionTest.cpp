#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/UserInput.h"
#include "tools/ui/frmStamp.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// A user stamps today's date with F5 and the keyboard, stamps it again a day later from the
// window kept as it was, undoes once, and after closing the window by its frame finds it fresh
// from the toolbar.
TEST(StampSession, stampWithF5ReopenAsLeftAndStartAfreshAfterTheCloseBox) {
    FakeServices fakes;
    fakes.clock().set(QDate(2019, 5, 1), QTime(9, 5, 7));
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    RichTextBox* area = window.RitEditor;
    area->setFocus();
    CommitThroughInputMethod(area, QStringLiteral("日付："));

    QTest::keyClick(area, Qt::Key_F5);
    QPointer<frmStamp> stamp = window.findChild<frmStamp*>(QStringLiteral("frmStamp"));
    ASSERT_FALSE(stamp.isNull());
    ASSERT_TRUE(stamp->isVisible());
    EXPECT_FALSE(stamp->isModal());
    ASSERT_TRUE(IsActivated(stamp));
    QTest::mouseClick(stamp->Option1[0], Qt::LeftButton, {}, QPoint(6, 6));
    stamp->List1->setFocus();
    QTest::keyClick(stamp->List1, Qt::Key_End); // ggge年m月d日 aaaa
    EXPECT_EQ(stamp->LblPre->text(), QStringLiteral("令和元年5月1日 水曜日"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(stamp->isVisible());
    EXPECT_EQ(area->Text(), QStringLiteral("日付：令和元年5月1日 水曜日"));

    // The next day the window opens as it was left and inserts the stamp it shows.
    fakes.clock().set(QDate(2019, 5, 2), QTime(8, 0, 0));
    ASSERT_TRUE(IsActivated(&window));
    QTest::keyClick(area, Qt::Key_Return);
    TriggerCommand(&window, "mnu_Stamp");
    ASSERT_EQ(window.findChild<frmStamp*>(QStringLiteral("frmStamp")), stamp.data());
    EXPECT_TRUE(stamp->Option1[0]->isChecked());
    EXPECT_EQ(stamp->List1->selectedItems().first()->text(), QStringLiteral("ggge年m月d日 aaaa"));
    stamp->Command1->click();
    EXPECT_EQ(area->Text(), QStringLiteral("日付：令和元年5月1日 水曜日\r\n令和元年5月1日 水曜日"));

    ASSERT_TRUE(IsActivated(&window));
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->Text(), QStringLiteral("日付：令和元年5月1日 水曜日\r\n"));

    TriggerCommand(&window, "time");
    ASSERT_TRUE(stamp->isVisible());
    stamp->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stamp.isNull());

    TriggerCommand(&window, "time");
    stamp = window.findChild<frmStamp*>(QStringLiteral("frmStamp"));
    ASSERT_FALSE(stamp.isNull());
    EXPECT_TRUE(stamp->isVisible());
    EXPECT_TRUE(stamp->Option1[2]->isChecked());
    EXPECT_TRUE(stamp->List1->selectedItems().isEmpty());
    EXPECT_EQ(stamp->LblPre->text(), QString());
    ClickRow(stamp->List2, 5); // AMPM h時nn分
    EXPECT_EQ(stamp->LblPre->text(), QStringLiteral("2019/05/02  午前 8時00分"));
    stamp->Command1->click();
    EXPECT_EQ(area->Text(),
              QStringLiteral("日付：令和元年5月1日 水曜日\r\n2019/05/02  午前 8時00分"));
}
