#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

// A user selects a full-width expression and presses F8: the selection becomes the half-width
// expression, " = " and the answer; with nothing selected F8 does nothing.
TEST(CalculationSession, f8WritesTheExpressionAndItsAnswer) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    window.RitEditor->setFocus();

    window.RitEditor->setText(QStringLiteral("合計：１＋２"));
    window.RitEditor->setSelStart(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8); // nothing selected
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("合計：１＋２"));

    window.RitEditor->setSelLength(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8);
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("合計：1+2 = 3"));

    window.RitEditor->setText(QStringLiteral("10/4*(1+1)\r\n"));
    window.RitEditor->setSelStart(0);
    window.RitEditor->setSelLength(10);
    TriggerCommand(&window, "sun");
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("10/4*(1+1) = 5\r\n"));

    window.RitEditor->setSelStart(0);
    window.RitEditor->setSelLength(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8);
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("10/ = Error4*(1+1) = 5\r\n"));
}
