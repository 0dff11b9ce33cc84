#include "phrases/ui/frmHtml.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "phrases/PhraseTable.h"

#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

constexpr Colour Black = 0x000000;
constexpr Colour Blue = 0xFF0000;
constexpr Colour Green = 0x00FF00;

// The colour of the character at an external position of the editing area.
QColor colourAt(const RichTextBox& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(editor.toDocumentPosition(position) + 1);
    return cursor.charFormat().foreground().color();
}

// The palette on its own, over an editing area, with a text colour the test can change as the
// swatch would.
class frmHtmlTest : public testing::Test {
protected:
    frmHtmlTest()
        : window(new frmHtml(
              &editor, [this] { return textColour; }, table, [this] { ++registrationsOpened; },
              nullptr)) {}
    ~frmHtmlTest() override { delete window.data(); }

    // "[" + selected + "]" with selected selected.
    void selectInBrackets(const QString& selected) {
        editor.setText(QStringLiteral("[") + selected + QStringLiteral("]"));
        editor.setSelStart(1);
        editor.setSelLength(selected.size());
    }

    void clickTab(int index) {
        QTabBar* bar = window->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    RichTextBox editor;
    Colour textColour = Black;
    PhraseTable table;
    int registrationsOpened = 0;
    QPointer<frmHtml> window;
};

struct TagRow {
    const char* name;
    int index;
    const char* caption;
    const char* inserted;
};

const TagRow TagRows[] = {
    {"HTML", 0, "<HTML>", "<HTML></HTML>"},
    {"HEAD", 1, "<HEAD>", "<HEAD></HEAD>"},
    {"TITLE", 2, "<TITLE>", "<TITLE></TITLE>"},
    {"BODY", 3, "<BODY>", "<BODY></BODY>"},
    {"FONT", 4, "<FONT>", "<FONT></FONT>"},
    {"A_HREF_closes_with_A", 5, "<A HREF>", "<A HREF></A>"},
    {"TD", 6, "<TD>", "<TD></TD>"},
    {"TR", 7, "<TR>", "<TR></TR>"},
    {"SCRIPT", 8, "<SCRIPT>", "<SCRIPT></SCRIPT>"},
};

class frmHtmlTag : public frmHtmlTest, public testing::WithParamInterface<TagRow> {};

} // namespace

TEST_F(frmHtmlTest, opensOnTheTagTabWithItsButtonsInPlaceAndThePictureButtonHidden) {
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("タグ・定形文"));
    EXPECT_EQ(window->size(), TwipsSize(1710, 5670));
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_FALSE(window->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->SSTab1->geometry(), TwipsRect(120, 120, 1455, 5055));
    ASSERT_EQ(window->SSTab1->count(), 2);
    EXPECT_EQ(window->SSTab1->tabText(0), QStringLiteral("HTML"));
    EXPECT_EQ(window->SSTab1->tabText(1), QStringLiteral("定形文"));
    EXPECT_EQ(window->SSTab1->currentIndex(), 0);
    // Both captions fit the narrow strip whole.
    const QTabBar* bar = window->SSTab1->tabBar();
    for (int tab : {0, 1}) {
        EXPECT_LE(bar->tabRect(tab).right(), bar->rect().right());
        EXPECT_GT(bar->tabRect(tab).width(),
                  bar->fontMetrics().horizontalAdvance(bar->tabText(tab)));
    }
    EXPECT_FALSE(window->Command1->isVisible());
    EXPECT_EQ(window->Command1->text(), QString());
    EXPECT_FALSE(window->Command1->icon().isNull());

    for (int index = 0; index < 9; ++index) {
        QPushButton* button =
            window->findChild<QPushButton*>(QStringLiteral("LButton(%1)").arg(index));
        ASSERT_EQ(button, window->LButton[index]);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(QRect(button->mapTo(window->SSTab1, QPoint()), button->size()),
                  TwipsRect(120, 600 + 480 * index, 1215, 375))
            << index;
    }
    // The phrase buttons stand in the same places on the other tab.
    clickTab(1);
    for (int index = 1; index <= 9; ++index) {
        QPushButton* button =
            window->findChild<QPushButton*>(QStringLiteral("RButton(%1)").arg(index));
        ASSERT_EQ(button, window->RButton[index]);
        EXPECT_EQ(button->text(), QStringLiteral("未定義") + QChar(u'０' + index));
        EXPECT_EQ(QRect(button->mapTo(window->SSTab1, QPoint()), button->size()),
                  TwipsRect(120, 600 + 480 * (index - 1), 1215, 375))
            << index;
    }
    EXPECT_EQ(window->Command1->geometry(), TwipsRect(360, 5280, 975, 300));
}

TEST_P(frmHtmlTag, replacesTheSelectionByTheBluePairAndTypingGoesOnInTheTextColour) {
    const TagRow& row = GetParam();
    textColour = Green;
    selectInBrackets(QStringLiteral("選択"));
    EXPECT_EQ(window->LButton[row.index]->text(), QString::fromUtf8(row.caption));

    window->LButton[row.index]->click();
    const QString pair = QString::fromUtf8(row.inserted);
    EXPECT_EQ(editor.Text(), QStringLiteral("[") + pair + QStringLiteral("]"));
    EXPECT_EQ(editor.SelStart(), 1 + pair.size());
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_EQ(colourAt(editor, 1), QColor(Qt::blue));
    EXPECT_EQ(colourAt(editor, pair.size()), QColor(Qt::blue));
    EXPECT_EQ(editor.SelColor(), Green);

    QTest::keyClick(&editor, Qt::Key_X);
    EXPECT_EQ(colourAt(editor, 1 + pair.size()), QColor(Qt::green));
}

INSTANTIATE_TEST_SUITE_P(TagPairs, frmHtmlTag, testing::ValuesIn(TagRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmHtmlTest, aTagAfterTheTextColourChangedIsStillBlueAndTypingTakesTheNewColour) {
    window->LButton[3]->click();
    textColour = Green; // the swatch changed
    window->LButton[7]->click();
    QTest::keyClick(&editor, Qt::Key_X);
    EXPECT_EQ(editor.Text(), QStringLiteral("<BODY></BODY><TR></TR>x"));
    EXPECT_EQ(colourAt(editor, 13), QColor(Qt::blue));
    EXPECT_EQ(colourAt(editor, 21), QColor(Qt::blue));
    EXPECT_EQ(colourAt(editor, 22), QColor(Qt::green));
}

TEST_F(frmHtmlTest, aPhraseTakesTheFormattingAtTheCaret) {
    table.setLinput(2, QStringLiteral("よろしく"));
    window->LButton[0]->click(); // "<HTML></HTML>", typing set back to black
    window->RButton[2]->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("<HTML></HTML>よろしく"));
    EXPECT_EQ(colourAt(editor, 13), QColor(Qt::black));

    editor.setSelStart(6); // inside the blue tag: "<HTML>|</HTML>"
    window->RButton[2]->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("<HTML>よろしく</HTML>よろしく"));
    EXPECT_EQ(colourAt(editor, 6), QColor(Qt::blue));
    EXPECT_EQ(editor.SelStart(), 10);
    EXPECT_EQ(editor.SelColor(), Black); // the selection colour is not touched
}

TEST_F(frmHtmlTest, aPhraseReplacesTheSelectionAndAnEmptyOneOnlyDeletesIt) {
    table.setLinput(9, QStringLiteral("いつもお世話になっております。"));
    selectInBrackets(QStringLiteral("abc"));
    window->RButton[9]->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("[いつもお世話になっております。]"));

    selectInBrackets(QStringLiteral("abc"));
    window->RButton[1]->click(); // slot 1 is empty
    EXPECT_EQ(editor.Text(), QStringLiteral("[]"));
    EXPECT_EQ(editor.SelStart(), 1);
}

TEST_F(frmHtmlTest, thePictureButtonIsShownOnlyOnThePhraseTabAndOpensTheRegistration) {
    window->show();
    clickTab(1);
    EXPECT_EQ(window->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(window->Command1->isVisible());
    clickTab(0);
    EXPECT_FALSE(window->Command1->isVisible());
    clickTab(1);
    EXPECT_EQ(registrationsOpened, 0);
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_EQ(registrationsOpened, 1);
}

TEST_F(frmHtmlTest, phraseButtonsShowTheButtonNamesAsTyped) {
    table.setBName(1, QStringLiteral("挨拶"));
    table.setBName(2, QStringLiteral("Q&A"));
    table.setLinput(2, QStringLiteral("answer"));
    window->CaptionPhraseButtons();
    EXPECT_EQ(window->RButton[1]->text(), QStringLiteral("挨拶"));
    EXPECT_EQ(window->RButton[3]->text(), QString()); // an empty name, an empty caption

    // The "&" of a name is shown, not taken for an access key that Alt+A would press.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    clickTab(1);
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(editor.Text(), QString());
    EXPECT_EQ(window->RButton[2]->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
              QStringLiteral("Q&A"));
}
