#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A user opens a UTF-8 file with LF line breaks written by another program, adds one character
// and saves it under the name the dialog proposes: the file is still UTF-8 with LF breaks, with
// that one character more and nothing else changed.
TEST(TextEncodingSession, aUtf8LfFileStaysUtf8LfWithTheTypedCharacterAdded) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("メモ.txt"));
    const QByteArray original = QStringLiteral("買い物\n- 牛乳\n- パン\n").toUtf8();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    FakeServices fakes;
    frmEditor window(fakes.services());
    window.show();
    ASSERT_TRUE(IsActivated(&window));
    window.RitEditor->setFocus();

    fakes.dialog(&window).chooseFile(path);
    TriggerCommand(&window, "mnuOpen");
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding),
              QStringLiteral("UTF-8 LF"));

    QTest::keyClick(window.RitEditor, Qt::Key_End, Qt::ControlModifier);
    CommitThroughInputMethod(window.RitEditor, QStringLiteral("卵"));
    fakes.dialog(&window).acceptNext();
    TriggerCommand(&window, "mnuSave");

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original + QStringLiteral("卵").toUtf8());
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
}
