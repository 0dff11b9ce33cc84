/*
 * End-to-end tests of the calculation command, each on a frmEditor window built on fake services,
 * shown and focused. The text and selection are set directly on its RichTextBox, then F8 or a
 * named command is triggered, and the whole text is read back. The selection is replaced by the
 * expression written half-width, " = " and the answer; an empty selection leaves the text as it
 * was.
 */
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
    // The caret goes after "合計：" with nothing selected.
    window.RitEditor->setSelStart(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8); // nothing selected
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("合計：１＋２"));

    // Extends the selection from position 3 over "１＋２".
    window.RitEditor->setSelLength(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8);
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("合計：1+2 = 3"));

    window.RitEditor->setText(QStringLiteral("10/4*(1+1)\r\n"));
    window.RitEditor->setSelStart(0);
    window.RitEditor->setSelLength(10);
    // The "sun" command does what F8 does. The trailing line break stays outside the selection and
    // is kept.
    TriggerCommand(&window, "sun");
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("10/4*(1+1) = 5\r\n"));

    window.RitEditor->setSelStart(0);
    window.RitEditor->setSelLength(3);
    QTest::keyClick(window.RitEditor, Qt::Key_F8);
    // Only "10/" is selected, so its failure, " = Error", is written in place and the rest of the
    // line follows unchanged.
    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("10/ = Error4*(1+1) = 5\r\n"));
}

// What Japanese users write: multiplication and division signs, and amounts with digit groups.
TEST(CalculationSession, f8ReadsTimesDivideAndDigitGroupsAsTheUserMeansThem) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    window.RitEditor->setFocus();

    // × and ÷ and digit groups stay in the written expression but are computed as *, / and plain
    // numbers. An answer of 1,000 or more comes back grouped, as "3,000" and "2,000" show.
    const std::pair<const char*, const char*> rows[] = {
        {"３×４", "3×4 = 12"},
        {"10÷2", "10÷2 = 5"},
        {"1,000+2,000", "1,000+2,000 = 3,000"},
        {"１，０００×２", "1,000×2 = 2,000"},
    };
    for (const auto& [selected, written] : rows) {
        window.RitEditor->setText(QString::fromUtf8(selected));
        // Each row's text is then selected whole, since the whole text is replaced.
        TriggerCommand(&window, "mnuAllCatch");
        QTest::keyClick(window.RitEditor, Qt::Key_F8);
        EXPECT_EQ(window.RitEditor->Text(), QString::fromUtf8(written)) << selected;
    }
}
