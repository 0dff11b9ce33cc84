#include "app/ColourSwatch.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/FileBytes.h"
#include "tests/support/UserInput.h"

#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

constexpr Colour Red = 0x0000FF;

// The traps a new user met: what another program drags in, names proposed after a drop, commands
// that could not be undone, formatting dropped by a text save, and the editing keys of rich-text
// editors. Each is driven through the real window.
class LostWorkSession : public testing::Test {
protected:
    LostWorkSession()
        : window(fakes.services()) {
        window.show();
        EXPECT_TRUE(IsActivated(&window));
        area().setFocus();
    }

    RichTextBox& area() { return *window.RitEditor; }
    FakeCommonDialog& dialog() { return fakes.dialog(&window); }
    QString path(const QString& name) const { return folder.filePath(name); }

    // Another program drags mime data over the area and lets go at a point, proposing a move
    // as a file manager or a text editor does; the drop action it is told comes back.
    Qt::DropAction dragIn(QMimeData* data, QPoint at, Qt::DropActions possible) {
        QWidget* target = area().viewport();
        QDragEnterEvent enter(at, possible, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, possible, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, possible, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // The point of the area where the caret would stand at an external position.
    QPoint pointAt(int external) {
        QTextCursor cursor(area().document());
        cursor.setPosition(area().toDocumentPosition(external));
        return area().cursorRect(cursor).center();
    }

    void type(const QString& text) { QTest::keyClicks(&area(), text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&area(), key, modifiers);
    }

    QTemporaryDir folder;
    FakeServices fakes;
    frmEditor window;
};

} // namespace

TEST_F(LostWorkSession, textDraggedFromAnotherProgramIsCopiedInWhereItFallsAsOneUndoStep) {
    type(QStringLiteral("abcdef"));
    dialog().chooseColour(Red);
    TriggerCommand(&window, "mnu_color_moji");

    auto* data = new QMimeData;
    data->setText(QStringLiteral("XY\nZ"));
    QDrag drag(&window); // the drag owns the data, as another program's drag would
    drag.setMimeData(data);
    const Qt::DropAction told = dragIn(data, pointAt(3), Qt::CopyAction | Qt::MoveAction);

    EXPECT_EQ(told, Qt::CopyAction) << "a move would make the other program delete the text";
    EXPECT_EQ(area().Text(), QStringLiteral("abcXY\r\nZdef"));
    QTextCursor inserted(area().document());
    inserted.setPosition(area().toDocumentPosition(4));
    EXPECT_EQ(FromQColor(inserted.charFormat().foreground().color()), Red);

    key(Qt::Key_Z);
    EXPECT_EQ(area().Text(), QStringLiteral("abcdef"));
}

TEST_F(LostWorkSession, aTextDropOfferedOnlyAsAMoveIsRefusedAndInsertsNothing) {
    type(QStringLiteral("abc"));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("gone?"));
    QDrag drag(&window);
    drag.setMimeData(data);
    EXPECT_EQ(dragIn(data, pointAt(1), Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(area().Text(), QStringLiteral("abc"));
}

TEST_F(LostWorkSession, saveAsAfterADroppedFileProposesTheDroppedFileNotTheOneBefore) {
    WriteBytes(path("A.txt"), "first");
    WriteBytes(path("B.rtf"), "{\\rtf1\\ansi second\\par}");
    dialog().chooseFile(path("A.txt"));
    TriggerCommand(&window, "mnuOpen");

    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path("B.rtf"))});
    QDrag drag(&window);
    drag.setMimeData(data);
    dragIn(data, pointAt(0), Qt::CopyAction | Qt::MoveAction);
    ASSERT_EQ(area().Text(), QStringLiteral("second"));

    dialog().acceptNext(); // the user presses Enter on what the dialog proposes
    TriggerCommand(&window, "mnuSave");
    ASSERT_FALSE(dialog().calls().isEmpty());
    EXPECT_EQ(dialog().calls().last().fileName, path("B.rtf"));
    EXPECT_EQ(ReadBytes(path("A.txt")), QByteArray("first"));
    EXPECT_TRUE(ReadBytes(path("B.rtf")).startsWith("{\\rtf1"));
}

TEST_F(LostWorkSession, deleteAllAndScreenRefreshAreEachTakenBackByOneUndo) {
    CommitThroughInputMethod(&area(), QStringLiteral("見出し"));
    TriggerCommand(&window, "mnuAllCatch");
    area().setSelBold(true);
    area().setSelColor(Red);
    const QString text = area().Text();

    TriggerCommand(&window, "mnu_Refre");
    ASSERT_FALSE(area().document()->begin().begin().fragment().charFormat().font().bold());
    key(Qt::Key_Z);
    EXPECT_EQ(area().Text(), text);
    const QTextCharFormat restored = area().document()->begin().begin().fragment().charFormat();
    EXPECT_TRUE(restored.font().bold());
    EXPECT_EQ(FromQColor(restored.foreground().color()), Red);

    TriggerCommand(&window, "mnuDeleteAll");
    ASSERT_EQ(area().Text(), QString());
    key(Qt::Key_Z);
    EXPECT_EQ(area().Text(), text);
    EXPECT_TRUE(area().document()->begin().begin().fragment().charFormat().font().bold());
}

TEST_F(LostWorkSession, aTextSaveOfAFormattedDocumentAsksFirstAndCancelWritesNothing) {
    const QString formatting = QStringLiteral(
        "文字の色・フォント・配置などの書式はテキスト形式では保存されません。保存しますか？");
    struct Row {
        const char* name;
        std::function<void(RichTextBox&)> format;
        const char* question; // null: no question
    };
    const Row rows[] = {
        {"plain", [](RichTextBox&) {}, nullptr},
        {"coloured", [](RichTextBox& a) { a.setSelColor(Red); }, "formatting"},
        {"bold", [](RichTextBox& a) { a.setSelBold(true); }, "formatting"},
        {"another size", [](RichTextBox& a) { a.setSelFontSize(20); }, "formatting"},
        {"centred", [](RichTextBox& a) { a.setSelAlignment(RichTextBox::Alignment::Centre); },
         "formatting"},
        {"black, base font, left: as plain",
         [](RichTextBox& a) {
             a.setSelColor(0x000000);
             a.setSelFontName(a.baseFont().family());
             a.setSelAlignment(RichTextBox::Alignment::Left);
         },
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        area().setText(QStringLiteral("memo"));
        TriggerCommand(&window, "mnuAllCatch");
        row.format(area());
        fakes.messages().clear();
        // Typed without an extension, whatever type the user chose: a text file.
        const QString target = path(QStringLiteral("saved-%1").arg(QLatin1String(row.name)));
        dialog().chooseFile(target);
        TriggerCommand(&window, "mnuSave");
        if (!row.question) {
            EXPECT_TRUE(fakes.messages().shown().isEmpty());
            EXPECT_EQ(ReadBytes(target), QByteArray("memo"));
            continue;
        }
        ASSERT_EQ(fakes.messages().shown().size(), 1);
        EXPECT_EQ(fakes.messages().shown()[0].prompt, formatting);
        EXPECT_EQ(fakes.messages().shown()[0].kind, MessageBox::Kind::Confirmation);
        EXPECT_EQ(fakes.messages().shown()[0].title, QStringLiteral("確認"));
        EXPECT_FALSE(QFile::exists(target)) << "Cancel, the default, writes nothing";

        fakes.messages().answerNext(MessageBox::Answer::Ok);
        dialog().chooseFile(target);
        TriggerCommand(&window, "mnuSave");
        EXPECT_EQ(ReadBytes(target), QByteArray("memo"));
    }
}

TEST_F(LostWorkSession, aTextSaveLosingCharactersAndFormattingAsksOnceWithBothLines) {
    area().setText(QStringLiteral("𠮷と😀"));
    TriggerCommand(&window, "mnuAllCatch");
    area().setSelItalic(true);
    dialog().chooseFile(path("both.txt"));
    TriggerCommand(&window, "mnuSave");
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown()[0].prompt,
              QStringLiteral("2 文字はテキスト形式で保存できないため「?」になります。\r\n"
                             "文字の色・フォント・配置などの書式はテキスト形式では保存されません。"
                             "\r\n保存しますか？"));

    // Saved as RTF, the formatting is kept and nothing is asked.
    fakes.messages().clear();
    dialog().chooseFile(path("both.rtf"));
    TriggerCommand(&window, "mnuSave");
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    EXPECT_TRUE(QFile::exists(path("both.rtf")));
}

TEST_F(LostWorkSession, ctrlBIAndUToggleTheSelectionOrWhatIsTypedNextAndCtrlYRedoes) {
    type(QStringLiteral("abc"));
    area().setSelStart(0);
    area().setSelLength(2);
    key(Qt::Key_B);
    EXPECT_EQ(area().SelBold(), true);
    key(Qt::Key_B);
    EXPECT_EQ(area().SelBold(), false);
    key(Qt::Key_U);
    EXPECT_EQ(area().SelUnderline(), true);
    key(Qt::Key_Z); // one undo takes one toggle back
    EXPECT_EQ(area().SelUnderline(), false);
    key(Qt::Key_Y);
    EXPECT_EQ(area().SelUnderline(), true);

    // With nothing selected, the toggle applies to what is typed next.
    area().setSelStart(3);
    key(Qt::Key_I);
    type(QStringLiteral("d"));
    area().setSelStart(3);
    area().setSelLength(1);
    EXPECT_EQ(area().SelItalic(), true);

    // Underline is kept by an RTF save and read back.
    dialog().chooseFile(path("underlined.rtf"));
    TriggerCommand(&window, "mnuSave");
    EXPECT_TRUE(ReadBytes(path("underlined.rtf")).contains("\\ul "));
    dialog().chooseFile(path("underlined.rtf"));
    TriggerCommand(&window, "mnuOpen");
    area().setSelStart(0);
    area().setSelLength(2);
    EXPECT_EQ(area().SelUnderline(), true);
}
