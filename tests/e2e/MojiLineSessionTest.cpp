#include "app/ColourSwatch.h"
#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/UserInput.h"
#include "tools/ui/frmMojiLine.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

constexpr Colour Blue = 0xFF0000;

void type(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

// The document's text in runs of one colour per line, as "text:colour" (colour in hex).
QStringList colouredRuns(const QTextDocument* document) {
    QStringList runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString text;
        Colour colour = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const Colour next = FromQColor(fragment.charFormat().foreground().color());
            if (!text.isEmpty() && next != colour) {
                runs << QStringLiteral("%1:%2").arg(text, QString::number(colour, 16));
                text.clear();
            }
            text += fragment.text();
            colour = next;
        }
        if (!text.isEmpty()) {
            runs << QStringLiteral("%1:%2").arg(text, QString::number(colour, 16));
        }
    }
    return runs;
}

} // namespace

// A user puts three rows of five blue squares, on one line, in place of a selected word with F7
// and the keyboard, closes the window with Esc, types on in the text colour, finds the window as it
// was left, and after closing it by its frame gets a fresh one that refuses an empty character.
TEST(MojiLineSession, blockOfSquaresFromF7ThenTypingGoesOnInTheTextColour) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    RichTextBox* area = window.RitEditor;
    area->setFocus();
    QTest::keyClicks(area, QStringLiteral("a b c"));
    QTest::keyClick(area, Qt::Key_Left);
    QTest::keyClick(area, Qt::Key_Left);
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier); // b

    QTest::keyClick(area, Qt::Key_F7);
    QPointer<frmMojiLine> mojiLine = window.findChild<frmMojiLine*>(QStringLiteral("frmMojiLine"));
    ASSERT_FALSE(mojiLine.isNull());
    ASSERT_TRUE(mojiLine->isVisible());
    EXPECT_TRUE(mojiLine->isModal());
    ASSERT_TRUE(IsActivated(mojiLine));

    // Its own colour dialog, not the main window's.
    FakeCommonDialog& colours = fakes.dialog(mojiLine);
    ASSERT_NE(&colours, &fakes.dialog(&window));
    colours.chooseColour(Blue);
    QTest::mouseClick(mojiLine->Picture1, Qt::LeftButton);
    EXPECT_EQ(mojiLine->Picture1Colour(), Blue);

    mojiLine->txtMoji->setFocus();
    CommitThroughInputMethod(mojiLine->txtMoji, QStringLiteral("■"));
    type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mojiLine->txtGyo);
    type(Qt::Key_Up);
    type(Qt::Key_Up);
    EXPECT_EQ(mojiLine->txtGyo->text(), QStringLiteral("3"));
    EXPECT_TRUE(mojiLine->Check1->isChecked());
    type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mojiLine->txtRetu);
    type(Qt::Key_5);
    type(Qt::Key_Tab); // to the box, which the user clears by hand: one line of squares
    ASSERT_EQ(QApplication::focusWidget(), mojiLine->Check1);
    type(Qt::Key_Space);
    EXPECT_FALSE(mojiLine->Check1->isChecked());
    type(Qt::Key_Return);

    const QString block = QString(15, QChar(u'■'));
    EXPECT_EQ(area->Text(), QStringLiteral("a ") + block + QStringLiteral(" c"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 19"));
    EXPECT_TRUE(mojiLine->isVisible());
    EXPECT_EQ(mojiLine->windowTitle(), QStringLiteral("連続文字"));

    type(Qt::Key_Escape);
    EXPECT_FALSE(mojiLine->isVisible());
    ASSERT_TRUE(IsActivated(&window));
    area->setFocus();
    QTest::keyClicks(area, QStringLiteral("x"));
    EXPECT_EQ(colouredRuns(area->document()),
              (QStringList{"a :0", block + QStringLiteral(":ff0000"), "x c:0"}));
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->Text(), QStringLiteral("a b c"));

    TriggerCommand(&window, "moji_ren");
    ASSERT_EQ(window.findChild<frmMojiLine*>(QStringLiteral("frmMojiLine")), mojiLine.data());
    EXPECT_TRUE(mojiLine->isVisible());
    EXPECT_EQ(mojiLine->txtMoji->text(), QStringLiteral("■"));
    EXPECT_EQ(mojiLine->txtRetu->text(), QStringLiteral("5"));
    EXPECT_EQ(mojiLine->Picture1Colour(), Blue);
    mojiLine->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mojiLine.isNull());

    QTest::keyClick(area, Qt::Key_F7);
    mojiLine = window.findChild<frmMojiLine*>(QStringLiteral("frmMojiLine"));
    ASSERT_FALSE(mojiLine.isNull());
    ASSERT_TRUE(IsActivated(mojiLine));
    EXPECT_EQ(mojiLine->txtMoji->text(), QString());
    EXPECT_EQ(mojiLine->txtGyo->text(), QStringLiteral("1"));
    EXPECT_EQ(mojiLine->Picture1Colour(), 0x000000u);
    type(Qt::Key_Return);
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown().first().prompt, QStringLiteral("文字を入力してください。"));
    EXPECT_EQ(QApplication::focusWidget(), mojiLine->txtMoji);
    EXPECT_EQ(area->Text(), QStringLiteral("a b c"));
}
