/*
 * Drives frmEditor's editing commands (clipboard, delete, select all, tab, alignment, colours,
 * font and refresh) by triggering actions by object name and by pressing keys in a shown, focused
 * window. Results are read back from RichTextBox, its QTextDocument and the clipboard. The fixture
 * can replace the services' dialog factory with ApplyingDialog, which presses Apply and runs a
 * script while the font dialog is open, to test Apply and its hook. Positions are external ones
 * that count CR LF as two, and formatAt maps them to document positions before reading a
 * character's format. Parameterised suites cover clipboard contents, mixed-font selections and
 * where the caret lands after a font change.
 */
#include "app/ColourSwatch.h"
#include "app/MainStatusBar.h"
#include "app/MainToolbar.h"
#include "app/frmEditor.h"
#include "editor/formats/Rtf.h"
#include "editor/surface/CopiedParagraphs.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Other programs find plain text and nothing richer: the program's own type carries only the
// paragraph formats of the lines, for a paste inside the program.
bool offersOtherProgramsOnlyPlainText(const QMimeData* data) {
    // The program's own paragraph type is removed before comparing, so the check sees only what
    // other programs can read.
    QStringList formats = data->formats();
    formats.removeAll(CopiedParagraphsType);
    return formats == QStringList{QStringLiteral("text/plain")};
}

// Colours are written 0xBBGGRR: Red's byte is the low one and Blue's the high one.
constexpr Colour Red = 0x0000FF;
constexpr Colour Blue = 0xFF0000;
// BaseName is the family the dialog reads from unformatted text, as the mixed-font rows expect.
const QString BaseName = QStringLiteral("ＭＳ Ｐゴシック");
const QString Gothic = QStringLiteral("ＭＳ ゴシック");

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// QClipboard takes ownership of the QMimeData given to setMimeData, so it is not deleted here.
void putOnClipboard(const QString& format, const QByteArray& bytes) {
    auto* data = new QMimeData;
    data->setData(format, bytes);
    clipboard()->setMimeData(data);
}

// A font dialog whose user picks a font, presses Apply, looks, and then closes the dialog as the
// script says.
class ApplyingDialog : public FakeCommonDialog {
public:
    std::function<void()> whileOpen;

    // Records whether the window installed an Apply hook before showing, picks ＭＳ ゴシック at 24 and
    // applies it at once, runs the test's script, then lets the base class finish with its queued
    // accept or cancel.
    bool ShowFont() override {
        hadApply = static_cast<bool>(OnApply);
        FontName = QStringLiteral("ＭＳ ゴシック");
        FontSize = 24;
        if (OnApply) {
            OnApply();
        }
        if (whileOpen) {
            whileOpen();
        }
        return FakeCommonDialog::ShowFont();
    }

    // Read after the dialog has closed, since OnApply itself is expected to be cleared by then.
    bool hadApply = false;
};

class EditingCommandsTest : public testing::Test {
protected:
    // Focus goes to the editing area so that key clicks and commands act on it.
    explicit EditingCommandsTest(bool applyingDialog = false)
        : window(services(applyingDialog)) {
        window.show();
        window.activateWindow();
        window.RitEditor->setFocus();
    }

    EditorServices services(bool applyingDialog) {
        EditorServices services = fakes.services();
        if (applyingDialog) {
            // Every dialog the window makes is an ApplyingDialog, and applying keeps the last one
            // made; the window owns it, and the test reaches it through this raw pointer.
            services.makeDialog = [this](QWidget*) {
                auto made = std::make_unique<ApplyingDialog>();
                applying = made.get();
                return std::unique_ptr<CommonDialog>(std::move(made));
            };
        }
        return services;
    }

    RichTextBox& area() { return *window.RitEditor; }
    FakeCommonDialog& dialog() { return fakes.dialog(&window); }

    // Menu entries and toolbar buttons are used the way a user uses them: only while enabled.
    void run(const char* name) { TriggerCommand(&window, name); }

    void select(int start, int length) {
        area().setSelStart(start);
        area().setSelLength(length);
    }

    // The character format at an external position, as the document holds it.
    QTextCharFormat formatAt(int external) {
        QTextCursor cursor(area().document());
        cursor.setPosition(area().toDocumentPosition(external) + 1);
        return cursor.charFormat();
    }

    QFont fontAt(int external) {
        // resolve fills the properties the character leaves unset from the document's default
        // font, so an unformatted character compares equal to the base font.
        return formatAt(external).font().resolve(area().document()->defaultFont());
    }

    Colour colourAt(int external) {
        const QTextCharFormat format = formatAt(external);
        // A character with no foreground brush counts as black, 0x000000.
        return format.hasProperty(QTextFormat::ForegroundBrush)
                   ? FromQColor(format.foreground().color())
                   : 0x000000;
    }

    // Every character's font, to see that a command left the formatting alone.
    QStringList fontsOfEveryCharacter() {
        QStringList fonts;
        const QString text = area().Text();
        for (int i = 0; i < text.size(); ++i) {
            // CR and LF are skipped, so only visible characters are compared.
            if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                fonts << fontAt(i).toString();
            }
        }
        return fonts;
    }

    FakeServices fakes;
    ApplyingDialog* applying = nullptr; // the window's dialog, where the test asked for one
    // Declared after fakes and applying: services() uses both while the initialiser builds the
    // window, and applying's nullptr has to be set before the factory assigns it.
    frmEditor window;
};

} // namespace

TEST_F(EditingCommandsTest, copyAndCutWithNothingSelectedLeaveTheClipboardAlone) {
    clipboard()->setText(QStringLiteral("前から"));
    area().setText(QStringLiteral("本文"));
    area().setSelStart(1);

    // Menu and toolbar forms are both run; with nothing selected they are disabled, so run does
    // nothing.
    run("mnuCopy");
    run("Cut");
    run("mnuCut");

    EXPECT_EQ(clipboard()->text(), QStringLiteral("前から"));
    EXPECT_EQ(area().Text(), QStringLiteral("本文"));
}

TEST_F(EditingCommandsTest, cutPutsOnlyPlainTextOnTheClipboardAndRemovesTheSelection) {
    area().setText(QStringLiteral("一行目\r\n二行目"));
    select(2, 4); // "目", CR LF, "二"
    clipboard()->setText(QStringLiteral("前から"));

    run("mnuCut");

    EXPECT_TRUE(offersOtherProgramsOnlyPlainText(clipboard()->mimeData()));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("目\r\n二"));
    // The cut joins what is left of line one to what is left of line two, leaving a caret at 2.
    EXPECT_EQ(area().Text(), QStringLiteral("一行行目"));
    EXPECT_EQ(area().SelStart(), 2);
    EXPECT_EQ(area().SelLength(), 0);
}

TEST_F(EditingCommandsTest, copiedColouredTextComesBackInTheCurrentColour) {
    area().setText(QStringLiteral("赤字と"));
    select(0, 2);
    dialog().chooseColour(Red);
    // The colour dialog returns Red, which colours the selected two characters.
    run("mnu_color_moji");
    run("Copy");
    EXPECT_TRUE(offersOtherProgramsOnlyPlainText(clipboard()->mimeData()));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("赤字"));
    EXPECT_EQ(area().SelLength(), 2); // Copy keeps the selection

    // Blue goes to a caret, not a selection, so the paste that follows arrives in Blue instead of
    // the copied Red.
    dialog().chooseColour(Blue);
    area().setSelStart(3);
    run("mnu_color_moji");
    run("mnuPaste");

    EXPECT_EQ(area().Text(), QStringLiteral("赤字と赤字"));
    EXPECT_EQ(colourAt(0), Red);
    EXPECT_EQ(colourAt(2), 0x000000u);
    EXPECT_EQ(colourAt(3), Blue);
    EXPECT_EQ(colourAt(4), Blue);
}

struct PasteCase {
    const char* name;
    std::function<QMimeData*()> clipboardData;
    QString expected; // the document "[]" after pasting over the selected "x" of "[x]"
};

// Gives each row its name in gtest's failure output.
void PrintTo(const PasteCase& row, std::ostream* out) {
    *out << row.name;
}

class PasteTest : public EditingCommandsTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, replacesTheSelectionWithTheClipboardsText) {
    // Each row builds new QMimeData, since the clipboard takes ownership of what it is given.
    clipboard()->setMimeData(GetParam().clipboardData());
    area().setText(QStringLiteral("[x]"));
    select(1, 1);
    run("mnuPaste");
    EXPECT_EQ(area().Text(), GetParam().expected);
}

namespace {

// RTF in code page 932 that pastes as 日本, a paragraph break and two, carrying Arial, 20 pt (\fs
// counts half points), red and bold, all of which a paste must drop.
const QByteArray ColouredRtf = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0 Arial;}}"
                               "{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\f0\\fs40\\cf1\\b \\'93\\'fa\\'96\\'7b\\par two}";

QMimeData* withData(std::initializer_list<std::pair<const char*, QByteArray>> items) {
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : items) {
        data->setData(QLatin1String(format), bytes);
    }
    return data;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    ClipboardContents, PasteTest,
    testing::Values(
        PasteCase{"plainText",
                  [] {
                      return withData({{"text/plain", "plain"}});
                  },
                  "[plain]"},
        PasteCase{"plainTextWithLineBreaks",
                  [] {
                      return withData({{"text/plain", "a\nb\r\nc"}});
                  },
                  "[a\r\nb\r\nc]"},
        PasteCase{"plainTextBesideRtf",
                  [] {
                      // Plain text wins whenever it is there, even beside RTF.
                      return withData({{"text/rtf", ColouredRtf}, {"text/plain", "the plain one"}});
                  },
                  "[the plain one]"},
        PasteCase{"onlyTextRtf",
                  [] {
                      // With RTF alone, its text is pasted.
                      return withData({{"text/rtf", ColouredRtf}});
                  },
                  QStringLiteral("[日本\r\ntwo]")},
        PasteCase{"onlyApplicationRtf",
                  [] {
                      return withData({{"application/rtf", ColouredRtf}});
                  },
                  QStringLiteral("[日本\r\ntwo]")},
        PasteCase{"onlyTextRichtext",
                  [] {
                      return withData({{"text/richtext", ColouredRtf}});
                  },
                  QStringLiteral("[日本\r\ntwo]")},
        PasteCase{"rtfNamedInCapitals",
                  [] {
                      // Format names are matched without regard to case.
                      return withData({{"Text/RTF", ColouredRtf}});
                  },
                  QStringLiteral("[日本\r\ntwo]")},
        PasteCase{
            "brokenRtfBeforeGoodRtf",
            [] {
                // An unreadable RTF entry does not stop the next RTF type from being tried.
                return withData({{"text/rtf", "not rtf at all"}, {"application/rtf", ColouredRtf}});
            },
            QStringLiteral("[日本\r\ntwo]")},
        PasteCase{"onlyBrokenRtf",
                  [] {
                      // Only unreadable RTF: the selected x stays.
                      return withData({{"text/rtf", "{\\notrtf}"}});
                  },
                  "[x]"},
        PasteCase{"onlyHtml",
                  [] {
                      // HTML is not read, so the x stays.
                      return withData({{"text/html", "<b>html</b>"}});
                  },
                  "[x]"},
        PasteCase{"emptyClipboard", [] { return new QMimeData; }, "[x]"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(EditingCommandsTest, rtfOnlyClipboardPastesItsTextWithoutItsFormatting) {
    putOnClipboard(QStringLiteral("text/rtf"), ColouredRtf);
    dialog().chooseColour(Blue);
    run("mnu_color_moji");
    run("Paste");

    EXPECT_EQ(area().Text(), QStringLiteral("日本\r\ntwo"));
    // Positions 4, 5 and 6 skip the CR LF at 2 and 3, so both lines are checked.
    for (int position : {0, 1, 4, 5, 6}) {
        EXPECT_EQ(colourAt(position), Blue) << position;
        // The pasted text takes the area's base font and the current Blue, not the RTF's font or
        // red.
        EXPECT_EQ(fontAt(position), area().baseFont()) << position;
    }
}

TEST_F(EditingCommandsTest, deleteAllAndDeleteTheSelection) {
    area().setText(QStringLiteral("abc\r\ndef"));
    select(2, 3); // "c", CR LF
    run("mnuDeleteSelect");
    EXPECT_EQ(area().Text(), QStringLiteral("abdef"));
    run("mnuDeleteSelect"); // nothing selected: nothing to delete
    EXPECT_EQ(area().Text(), QStringLiteral("abdef"));

    area().setSelStart(1);
    // Delete All also sets the count to zero and disables Select All, since there is nothing left
    // to select.
    run("mnuDeleteAll");
    EXPECT_EQ(area().Text(), QString());
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 0"));
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("mnuAllCatch"))->isEnabled());
}

TEST_F(EditingCommandsTest, selectAllCountsLineBreaksAsTwo) {
    area().setText(QStringLiteral("ab\r\n\r\ncd"));
    area().setSelStart(3);
    run("mnuAllCatch");
    EXPECT_EQ(area().SelStart(), 0);
    // 8 is a, b, two CR LF pairs at two each, c and d.
    EXPECT_EQ(area().SelLength(), 8);
    EXPECT_EQ(area().SelText(), area().Text());
}

TEST_F(EditingCommandsTest, tabReplacesTheSelectionWhateverTheShiftStateAndKeepsTheFocus) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    area().setText(QStringLiteral("abcdef"));
    // Tab, Shift+Tab and Ctrl+Tab each replace a one-character selection with a tab instead of
    // moving focus.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::ControlModifier},
    };
    int next = 1;
    for (const auto& [key, modifiers] : presses) {
        select(next++, 1);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_TRUE(area().hasFocus()) << int(modifiers);
    }
    // b, c and d were each replaced by a tab in turn.
    EXPECT_EQ(area().Text(), QStringLiteral("a\t\t\tef"));
}

TEST_F(EditingCommandsTest, alignmentGoesToEveryParagraphTheSelectionTouches) {
    area().setText(QStringLiteral("one\r\ntwo\r\nthree"));
    const auto alignment = [&](int block) {
        return area().document()->findBlockByNumber(block).blockFormat().alignment();
    };
    select(2, 5); // from inside "one" to inside "two"
    run("Center");
    EXPECT_EQ(alignment(0), Qt::AlignHCenter);
    EXPECT_EQ(alignment(1), Qt::AlignHCenter);
    EXPECT_NE(alignment(2), Qt::AlignHCenter);

    area().setSelStart(12); // the caret in "three"
    run("Right");
    // Right with only a caret changes just its own paragraph; two stays centred.
    EXPECT_EQ(alignment(1), Qt::AlignHCenter);
    EXPECT_EQ(alignment(2), Qt::AlignRight);
}

TEST_F(EditingCommandsTest, backgroundColourFromTheMenuAndFromTheSwatch) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    area().setText(QStringLiteral("文"));
    dialog().chooseColour(0xCCFFFF);
    run("mnu_color_haikei");
    EXPECT_EQ(area().BackColor(), 0xCCFFFFu);
    EXPECT_EQ(area().palette().color(QPalette::Base), ToQColor(0xCCFFFF));
    // Picture1 follows the background colour.
    EXPECT_EQ(window.Picture1->colour(), 0xCCFFFFu);
    EXPECT_EQ(colourAt(0), 0x000000u); // the text keeps its colour

    // Focus is taken away first, so the swatch click can be seen to hand it back to the area.
    area().clearFocus();
    dialog().chooseColour(0x808080);
    QTest::mouseClick(window.Picture1, Qt::LeftButton);
    EXPECT_EQ(area().BackColor(), 0x808080u);
    EXPECT_EQ(window.Picture1->colour(), 0x808080u);
    EXPECT_TRUE(area().hasFocus());

    dialog().cancelNext();
    QTest::mouseClick(window.Picture1, Qt::LeftButton);
    EXPECT_EQ(area().BackColor(), 0x808080u);
    EXPECT_EQ(window.Picture1->colour(), 0x808080u);

    // Three colour dialogs: the menu, the swatch, and the cancelled swatch.
    ASSERT_EQ(dialog().calls().size(), 3);
    for (const auto& call : dialog().calls()) {
        EXPECT_EQ(call.method, QStringLiteral("ShowColor"));
    }
}

TEST_F(EditingCommandsTest, textColourWithNothingSelectedShowsAtOnceAndColoursWhatIsTypedNext) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    area().setText(QStringLiteral("ab"));
    area().setSelStart(2);
    const QString before = area().Text();

    dialog().chooseColour(Red);
    // A Picture2 click with only a caret colours nothing yet; the colour is kept for typing.
    QTest::mouseClick(window.Picture2, Qt::LeftButton);
    EXPECT_EQ(window.Picture2->colour(), Red);
    EXPECT_EQ(area().Text(), before);
    EXPECT_EQ(colourAt(0), 0x000000u);
    EXPECT_EQ(colourAt(1), 0x000000u);
    ASSERT_TRUE(area().hasFocus());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    EXPECT_EQ(area().Text(), QStringLiteral("abcd"));
    EXPECT_EQ(colourAt(1), 0x000000u);
    // The typed characters take Red, and the earlier ones stay black.
    EXPECT_EQ(colourAt(2), Red);
    EXPECT_EQ(colourAt(3), Red);
}

TEST_F(EditingCommandsTest, textColourOverASelectionColoursOnlyItAndACancelChangesNothing) {
    area().setText(QStringLiteral("abc"));
    select(1, 1);
    dialog().chooseColour(Blue);
    run("mnu_color_moji");
    EXPECT_EQ(colourAt(0), 0x000000u);
    EXPECT_EQ(colourAt(1), Blue);
    EXPECT_EQ(colourAt(2), 0x000000u);

    select(0, 3);
    dialog().cancelNext();
    // A cancel over the whole text keeps the earlier Blue and the swatch's colour.
    run("mnu_color_moji");
    EXPECT_EQ(colourAt(0), 0x000000u);
    EXPECT_EQ(colourAt(1), Blue);
    EXPECT_EQ(window.Picture2->colour(), Blue);
}

TEST_F(EditingCommandsTest, fontStartsFromTheSelectionAndACancelChangesNothing) {
    area().setText(QStringLiteral("abcdef"));
    select(1, 3);
    area().setSelFontName(Gothic);
    area().setSelFontSize(20);
    area().setSelBold(true);
    area().setSelItalic(true);
    const QStringList fonts = fontsOfEveryCharacter();

    dialog().cancelNext();
    run("mnuFont");

    ASSERT_EQ(dialog().calls().size(), 1);
    EXPECT_EQ(dialog().calls()[0].method, QStringLiteral("ShowFont"));
    EXPECT_EQ(dialog().calls()[0].flags, 515);
    // The dialog is filled from the selection's font before it is shown.
    EXPECT_EQ(dialog().FontName, Gothic);
    EXPECT_EQ(dialog().FontSize, 20);
    EXPECT_TRUE(dialog().FontBold);
    EXPECT_TRUE(dialog().FontItalic);
    // The cancel leaves every character's font and the selection unchanged.
    EXPECT_EQ(fontsOfEveryCharacter(), fonts);
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 3);
}

TEST_F(EditingCommandsTest, fontGoesToTheSelectionOnlyAndOneUndoTakesItBack) {
    area().setText(QStringLiteral("abcdef"));
    select(2, 2);
    dialog().chooseFont(Gothic, 16, true, false);
    run("Font");

    EXPECT_EQ(fontAt(1), area().baseFont());
    EXPECT_EQ(fontAt(2).family(), Gothic);
    EXPECT_EQ(fontAt(3).pointSizeF(), 16);
    EXPECT_TRUE(fontAt(3).bold());
    EXPECT_EQ(fontAt(4), area().baseFont());
    // After the change the selection becomes a caret behind the first character, at 1, not at the
    // selection's start.
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 0);

    // One undo removes the whole change, so it was made as a single undo step.
    area().undo();
    EXPECT_EQ(fontAt(2), area().baseFont());
    EXPECT_EQ(fontAt(3), area().baseFont());
}

TEST_F(EditingCommandsTest, fontWithNothingSelectedChangesTheWholeDocument) {
    area().setText(QStringLiteral("ab\r\ncd"));
    area().setSelStart(4);
    dialog().chooseFont(Gothic, 14, false, true);
    run("mnuFont");

    ASSERT_EQ(dialog().calls().size(), 1);
    EXPECT_EQ(dialog().calls()[0].flags, 515);
    // With nothing selected, every character on both lines takes the font, and the caret again
    // ends at 1.
    for (int position : {0, 1, 4, 5}) {
        EXPECT_EQ(fontAt(position).family(), Gothic) << position;
        EXPECT_EQ(fontAt(position).pointSizeF(), 14) << position;
        EXPECT_TRUE(fontAt(position).italic()) << position;
        EXPECT_FALSE(fontAt(position).bold()) << position;
    }
    EXPECT_EQ(area().Text(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 0);
}

TEST_F(EditingCommandsTest, fontOverAMixedSelectionShowsTheDialogOnceAndChangesTheWholeDocument) {
    area().setText(QStringLiteral("前半後半\r\n次の行"));
    select(2, 2);
    area().setSelFontName(Gothic);
    select(1, 2); // one character of each font
    dialog().chooseFont(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"), 12, true, true);
    run("mnuFont");

    ASSERT_EQ(dialog().calls().size(), 1);
    EXPECT_EQ(dialog().calls()[0].flags, 515);
    // Positions 6 and 8 lie in the second line, outside the selection, yet change: over a mixed
    // selection the font goes to the whole document.
    for (int position : {0, 1, 2, 3, 6, 8}) {
        const QFont font = fontAt(position);
        EXPECT_EQ(font.family(), QStringLiteral("HG丸ｺﾞｼｯｸM-PRO")) << position;
        EXPECT_EQ(font.pointSizeF(), 12) << position;
        EXPECT_TRUE(font.bold() && font.italic()) << position;
    }
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 0);
}

// OK without a change in the dialog: the selection's own font, or the caret's with nothing
// selected, comes back as it went in, so nothing is formatted, no undo step is made and the
// document saves to the same bytes.
TEST_F(EditingCommandsTest, fontOkWithoutAChangeLeavesTheDocumentByteIdentical) {
    area().setText(QStringLiteral("前半後半\r\n次の行"));
    select(2, 2);
    area().setSelFontName(Gothic);
    area().setSelFontSize(20);
    // The RTF bytes and the undo count are taken first, to compare after each OK.
    const QByteArray before = WriteRtf(*area().document());
    const int undoSteps = area().document()->availableUndoSteps();
    // Three cases: a caret at 0, exactly the Gothic 20 run, and a selection in the second line.
    for (const auto& [start, length] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{7, 2}}) {
        select(start, length);
        dialog().acceptNext();
        run("mnuFont");
        EXPECT_EQ(WriteRtf(*area().document()), before) << start;
        EXPECT_EQ(area().document()->availableUndoSteps(), undoSteps) << start;
        EXPECT_EQ(area().SelStart(), start);
        EXPECT_EQ(area().SelLength(), length);
    }
}

struct MixedFontCase {
    const char* name;
    std::function<void(RichTextBox&)> vary; // changes the second half of the text
    int readable;                           // how many of name, italic, bold, size precede it
};

void PrintTo(const MixedFontCase& row, std::ostream* out) {
    *out << row.name;
}

class MixedFontTest : public EditingCommandsTest,
                      public testing::WithParamInterface<MixedFontCase> {};

// The dialog starts from the values read before the mixed one and keeps its earlier values for
// the rest; a cancel leaves the whole text selected and unchanged.
TEST_P(MixedFontTest, cancelLeavesTheWholeTextSelectedAndUnchanged) {
    area().setText(QStringLiteral("aaaa\r\nbbbb"));
    // Selecting 6 to 9 varies the second line; 2 to 7 then spans both halves, so one property is
    // mixed.
    select(6, 4);
    GetParam().vary(area());
    select(2, 6);
    const QStringList fonts = fontsOfEveryCharacter();

    FakeCommonDialog& d = dialog();
    d.FontName = QStringLiteral("earlier");
    d.FontItalic = true;
    d.FontBold = true;
    d.FontSize = 30;
    d.cancelNext();
    run("mnuFont");

    ASSERT_EQ(d.calls().size(), 1);
    // Properties are read in the order name, italic, bold, size. Each one read before the mixed
    // one takes the text's value, and the rest keep the earlier ones. For example readable 2 (bold
    // mixed) gives BaseName, upright, bold still true from before, and size 30.
    const int readable = GetParam().readable;
    EXPECT_EQ(d.FontName, readable > 0 ? BaseName : QStringLiteral("earlier"));
    EXPECT_EQ(d.FontItalic, readable <= 1);
    EXPECT_EQ(d.FontBold, readable <= 2);
    EXPECT_EQ(d.FontSize, readable > 3 ? 11.25 : 30);
    // Even after a cancel, the selection grows to the whole text, 0 to 10.
    EXPECT_EQ(area().SelStart(), 0);
    EXPECT_EQ(area().SelLength(), 10);
    EXPECT_EQ(fontsOfEveryCharacter(), fonts);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, MixedFontTest,
    testing::Values(
        MixedFontCase{"twoFontNames", [](RichTextBox& a) { a.setSelFontName(Gothic); }, 0},
        MixedFontCase{"italicAndUpright", [](RichTextBox& a) { a.setSelItalic(true); }, 1},
        MixedFontCase{"boldAndRegular", [](RichTextBox& a) { a.setSelBold(true); }, 2},
        MixedFontCase{"twoSizes", [](RichTextBox& a) { a.setSelFontSize(20); }, 3}),
    [](const testing::TestParamInfo<MixedFontCase>& info) { return std::string(info.param.name); });

struct CaretCase {
    const char* name;
    QString text;
    int caret;
};

void PrintTo(const CaretCase& row, std::ostream* out) {
    *out << row.name;
}

class FontCaretTest : public EditingCommandsTest, public testing::WithParamInterface<CaretCase> {};

TEST_P(FontCaretTest, caretEndsBehindTheFirstCharacter) {
    area().setText(GetParam().text);
    // The caret starts at the end; after the change it must sit behind the first character.
    area().setSelStart(area().TextLength());
    dialog().chooseFont(Gothic, 14, false, false);
    run("mnuFont");
    EXPECT_EQ(area().SelStart(), GetParam().caret);
    EXPECT_EQ(area().SelLength(), 0);
    EXPECT_EQ(area().Text(), GetParam().text);
}

// The caret lands after the first whole character: two units for a surrogate pair or a kana with a
// combining mark, and 0 when line one is empty.
INSTANTIATE_TEST_SUITE_P(
    FirstCharacters, FontCaretTest,
    testing::Values(CaretCase{"letter", QStringLiteral("abc"), 1},
                    CaretCase{"kanji", QStringLiteral("漢字"), 1},
                    CaretCase{"surrogatePair", QStringLiteral("𠮷野家"), 2},
                    CaretCase{"kanaWithCombiningMark", QStringLiteral("か\u3099き"), 2},
                    CaretCase{"emptyFirstLine", QStringLiteral("\r\nabc"), 0}),
    [](const testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.name); });

TEST_F(EditingCommandsTest, fontOnAnEmptyDocumentIsTheFontOfWhatIsTypedNext) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    dialog().chooseFont(Gothic, 18, true, false);
    run("mnuFont");
    // In an empty document the chosen font waits for typing.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(area().Text(), QStringLiteral("ab"));
    EXPECT_EQ(fontAt(0).family(), Gothic);
    EXPECT_EQ(fontAt(1).pointSizeF(), 18);
    EXPECT_TRUE(fontAt(1).bold());
}

class FontApplyTest : public EditingCommandsTest {
protected:
    // Passes true, so this fixture's window makes ApplyingDialog instances.
    FontApplyTest()
        : EditingCommandsTest(true) {}
};

TEST_F(FontApplyTest, applyChangesTheFontAtOnceAndACancelAfterwardsKeepsIt) {
    area().setText(QStringLiteral("abcd"));
    area().setSelStart(2);
    QFont seenWhileOpen;
    // Reads position 3 while the dialog is still open, to see Apply's effect before the cancel.
    applying->whileOpen = [&] { seenWhileOpen = fontAt(3); };
    applying->cancelNext();
    run("mnuFont");

    EXPECT_TRUE(applying->hadApply);
    EXPECT_EQ(seenWhileOpen.family(), Gothic);
    EXPECT_EQ(seenWhileOpen.pointSizeF(), 24);
    // A cancel after Apply does not take it back; with only a caret, the whole document took the
    // font.
    EXPECT_EQ(fontAt(0).family(), Gothic);
    EXPECT_FALSE(applying->OnApply) << "the hook belongs to the open dialog only";
}

TEST_F(FontApplyTest, okAfterApplyEndsWithTheCaretBehindTheFirstCharacter) {
    area().setText(QStringLiteral("abcd"));
    select(1, 2);
    // The script changes the size after Apply has already used 24, so OK must put 9 over it.
    applying->whileOpen = [&] { applying->FontSize = 9; };
    applying->acceptNext();
    run("mnuFont");

    // Only the selected 1 and 2 changed, and the caret ends at 1.
    EXPECT_EQ(fontAt(0), area().baseFont());
    EXPECT_EQ(fontAt(1).family(), Gothic);
    EXPECT_EQ(fontAt(2).pointSizeF(), 9);
    EXPECT_EQ(fontAt(3), area().baseFont());
    EXPECT_EQ(area().SelStart(), 1);
}

TEST_F(EditingCommandsTest, refreshDropsTheFormattingOfAColouredMultiFontDocument) {
    // The document is opened from a file, so panel 1 gets its path back from the refresh.
    QTemporaryDir folder;
    const QString opened = folder.filePath(QStringLiteral("文書.rtf"));
    area().setText(QStringLiteral("見出し\r\n本文です"));
    dialog().chooseFile(opened);
    // Saving as RTF and opening it again makes this a document opened from a file.
    run("mnuSave");
    dialog().chooseFile(opened);
    run("mnuOpen");
    select(0, 3);
    area().setSelFontName(Gothic);
    area().setSelFontSize(20);
    area().setSelBold(true);
    run("Center");
    select(5, 2);
    area().setSelItalic(true);
    dialog().chooseColour(Red);
    run("mnu_color_moji");
    dialog().chooseColour(0xE0FFFF);
    run("mnu_color_haikei");
    // Wait cursors and a busy Path text are set by hand; Refresh puts the arrows and the Path text
    // back but leaves this tooltip.
    window.setCursor(Qt::WaitCursor);
    window.Toolbar1->setCursor(Qt::WaitCursor);
    window.StatusBar1->setPanelText(MainStatusBar::Panel::Path, QStringLiteral("開いています..."));
    window.StatusBar1->setPanelToolTip(MainStatusBar::Panel::Path,
                                       QStringLiteral("開いています..."));

    run("mnu_Refre");

    EXPECT_EQ(area().Text(), QStringLiteral("見出し\r\n本文です"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 9"));
    for (int position : {0, 2, 5, 6, 8}) {
        // Every character falls back to the base font with no colour brush.
        EXPECT_EQ(fontAt(position), area().baseFont()) << position;
        EXPECT_FALSE(formatAt(position).hasProperty(QTextFormat::ForegroundBrush)) << position;
    }
    for (QTextBlock block = area().document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockAlignment));
    }
    // The background colour survives Refresh, unlike character and paragraph formatting.
    EXPECT_EQ(area().BackColor(), 0xE0FFFFu);
    EXPECT_EQ(window.Picture1->colour(), 0xE0FFFFu);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.Toolbar1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), opened);
    EXPECT_EQ(window.StatusBar1->panelToolTip(MainStatusBar::Panel::Path),
              QStringLiteral("開いています..."));
}

TEST_F(EditingCommandsTest, refreshOfADocumentNeverOpenedLeavesPanelOneEmpty) {
    area().setText(QStringLiteral("メモ"));
    ASSERT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), QStringLiteral("(無題)"));
    run("mnu_Refre");
    // For a document never opened, Path becomes empty rather than (無題), and the text stays.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Path), QString());
    EXPECT_EQ(area().Text(), QStringLiteral("メモ"));
}
