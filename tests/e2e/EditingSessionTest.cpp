/*
 * One end-to-end editing session on a frmEditor with fake services. Input goes through the
 * keyboard, the toolbar, the colour swatch and the Edit menu. formatsOf reads back every
 * character's colour, font family, point size and boldness, and the test compares those against
 * the text, the clipboard's formats and the status bar's character count after each step. The fake
 * common dialog is primed with a colour or font before the control that opens it is clicked, and
 * it records each call.
 */
#include "app/ColourSwatch.h"
#include "app/MainStatusBar.h"
#include "app/MainToolbar.h"
#include "app/frmEditor.h"
#include "editor/surface/CopiedParagraphs.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Written back by formatsOf in hexadecimal, so this colour appears as "ff".
constexpr Colour Red = 0x0000FF;

// The colour and font of each character, as "c:colour:family:points:b" with "-" for no colour.
QStringList formatsOf(const RichTextBox& area) {
    QStringList formats;
    // Walks each block's fragments. Line breaks between blocks are not part of any fragment, so
    // they produce no entry.
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Resolving against the document's default font gives characters with no font of their
            // own the base font.
            const QFont font = format.font().resolve(area.document()->defaultFont());
            // Only characters whose format has a foreground brush report a colour; the rest show
            // "-".
            const QString colour =
                format.hasProperty(QTextFormat::ForegroundBrush)
                    ? QString::number(FromQColor(format.foreground().color()), 16)
                    : QStringLiteral("-");
            for (QChar c : fragment.text()) {
                // For example "r:ff:family:11.25", with ":b" appended only when the font is bold.
                formats << QStringLiteral("%1:%2:%3:%4%5")
                               .arg(c)
                               .arg(colour, font.family())
                               .arg(font.pointSizeF())
                               .arg(font.bold() ? QStringLiteral(":b") : QString());
            }
        }
    }
    return formats;
}

void clickButton(MainToolbar* toolbar, const char* key) {
    QAction* button = toolbar->findChild<QAction*>(QLatin1String(key));
    // A missing, hidden or disabled button would take the click without effect, so the test stops
    // here and names the key.
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << key;
    QTest::mouseClick(toolbar->widgetForAction(button), Qt::LeftButton);
}

} // namespace

// A user types two lines, colours a word through the text-colour swatch, cuts it with the toolbar,
// pastes it at the end through the Edit menu, sets a font for the whole text and refreshes the
// screen.
TEST(EditingSession, typeSelectColourCutPasteFontAndRefresh) {
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    window.RitEditor->setFocus();
    RichTextBox& area = *window.RitEditor;
    FakeCommonDialog& dialog = fakes.dialog(&window);
    const QString base = area.baseFont().family();

    QTest::keyClicks(&area, QStringLiteral("red rose"));
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, QStringLiteral("white"));
    QTest::keyClick(&area, Qt::Key_Home, Qt::ControlModifier);
    // Three Shift+Right presses from the start of the document select "red".
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&area, Qt::Key_Right, Qt::ShiftModifier);
    }
    // The fake dialog's colour is primed before Picture2 is clicked. The swatch must show it, and
    // focus must come back to the text area.
    dialog.chooseColour(Red);
    QTest::mouseClick(window.Picture2, Qt::LeftButton);
    EXPECT_EQ(window.Picture2->colour(), Red);
    ASSERT_TRUE(area.hasFocus());

    clickButton(window.Toolbar1, "Cut");
    // Other programs are offered plain text alone; the program's own type holds the lines'
    // paragraph formats for a paste here.
    QStringList offered = QGuiApplication::clipboard()->mimeData()->formats();
    offered.removeAll(CopiedParagraphsType);
    EXPECT_EQ(offered, QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("red"));
    EXPECT_EQ(area.Text(), QStringLiteral(" rose\r\nwhite"));

    QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
    // Alt+E opens the Edit menu, and P pastes at the end of the text.
    QTest::keyClick(&area, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(window.Menu.mnuEdit, Qt::Key_P);
    EXPECT_EQ(area.Text(), QStringLiteral(" rose\r\nwhitered"));
    // 15 is " rose" (5), the line break counted as two, and "whitered" (8).
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 15"));
    // The pasted "red" keeps its colour, and every character has the base family at 11.25 points.
    const QString plain = QStringLiteral("-:%1:11.25").arg(base);
    const QString red = QStringLiteral("ff:%1:11.25").arg(base);
    QStringList expected;
    for (QChar c : QStringLiteral(" rosewhite")) {
        expected << QStringLiteral("%1:%2").arg(c).arg(plain);
    }
    for (QChar c : QStringLiteral("red")) {
        expected << QStringLiteral("%1:%2").arg(c).arg(red);
    }
    EXPECT_EQ(formatsOf(area), expected);

    dialog.chooseFont(QStringLiteral("ＭＳ ゴシック"), 14, true, false);
    clickButton(window.Toolbar1, "Font");
    // Two calls so far, the colour and then the font. The font dialog's flags are checked as a
    // number.
    ASSERT_EQ(dialog.calls().size(), 2);
    EXPECT_EQ(dialog.calls()[1].flags, 515);
    // The chosen font applies to every character, in bold at 14 points.
    for (const QString& format : formatsOf(area)) {
        EXPECT_TRUE(format.endsWith(QStringLiteral(":ＭＳ ゴシック:14:b"))) << format.toStdString();
    }
    QTest::keyClicks(&area, QStringLiteral("a"));
    EXPECT_EQ(area.Text(), QStringLiteral(" arose\r\nwhitered"));

    // Refresh keeps the text but returns every character to no colour, the base family at 11.25
    // points and not bold, and leaves the path panel empty.
    TriggerCommand(&window, "mnu_Refre");
    EXPECT_EQ(area.Text(), QStringLiteral(" arose\r\nwhitered"));
    for (const QString& format : formatsOf(area)) {
        EXPECT_TRUE(format.endsWith(QStringLiteral(":-:%1:11.25").arg(base)))
            << format.toStdString();
    }
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), QString());
}
