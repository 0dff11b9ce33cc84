#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "phrases/PhraseTable.h"
#include "tests/faults/FaultInjection.h"
#include "tests/support/FakeServices.h"
#include "tests/support/FileBytes.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class SaveFaultsWindow : public testing::Test {
protected:
    SaveFaultsWindow()
        : window(fakes.services()) {
        window.show();
    }

    QString path(const QString& name) const { return folder + u'/' + name; }
    void saveAs(const QString& file) {
        fakes.dialog(&window).chooseFile(file);
        TriggerCommand(&window, "mnuSave");
    }
    QString panel1() const { return window.StatusBar1->panelText(MainStatusBar::Panel::Path); }
    RichTextBox& area() { return *window.RitEditor; }

    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    FakeServices fakes;
    frmEditor window;
};

} // namespace

TEST_F(SaveFaultsWindow, aFailedSaveSaysWhyAndKeepsTheDocumentModified) {
    ASSERT_TRUE(UnderFaultShim());
    WriteBytes(path("doc.txt"), "old");
    area().setSelText(QStringLiteral("新しい内容"));
    ASSERT_TRUE(area().document()->isModified());
    const QString before = panel1();
    {
        const InjectedFault fault("short:ENOSPC", TemporaryFilesOf(folder, "doc.txt"));
        saveAs(path("doc.txt"));
    }
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    const auto& told = fakes.messages().shown().first();
    EXPECT_EQ(told.kind, MessageBox::Kind::Notice);
    EXPECT_EQ(told.title, QStringLiteral("確認"));
    EXPECT_EQ(told.prompt, QStringLiteral("%1 は保存されませんでした。\r\n"
                                          "ディスクがいっぱいです（書き込み中）。\r\n"
                                          "元のファイルは変更されていません。")
                               .arg(path("doc.txt")));
    EXPECT_TRUE(area().document()->isModified());
    EXPECT_EQ(panel1(), before);
    EXPECT_EQ(ReadBytes(path("doc.txt")), QByteArray("old"));
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("doc.txt")});
}

TEST_F(SaveFaultsWindow, aSaveTheDiskDidNotConfirmCountsAsSavedWithAWarning) {
    ASSERT_TRUE(UnderFaultShim());
    WriteBytes(path("doc.txt"), "old");
    area().setSelText(QStringLiteral("新しい内容"));
    ASSERT_TRUE(area().document()->isModified());
    {
        const InjectedFault fault("sync:EIO", folder);
        saveAs(path("doc.txt"));
    }
    EXPECT_FALSE(area().document()->isModified());
    EXPECT_EQ(panel1(), path("doc.txt"));
    EXPECT_EQ(ReadBytes(path("doc.txt")), QByteArray("\x90\x56\x82\xb5\x82\xa2\x93\xe0\x97\x65"));
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    const auto& told = fakes.messages().shown().first();
    EXPECT_EQ(told.kind, MessageBox::Kind::Caution);
    EXPECT_TRUE(told.prompt.startsWith(
        QStringLiteral("%1 は保存されましたが、ディスクからの確認がありません。\r\n"
                       "ディスクへの書き込みが確認できませんでした（")
            .arg(path("doc.txt"))))
        << told.prompt.toStdString();
}

// The program started in a folder of its own, where it keeps setting.ini, and left with Yes to
// the exit question while the disk fails as the row says.
TEST(SaveFaultsAtExit, theSettingsFileTellsEachFaultAndTheExitGoesOn) {
    ASSERT_TRUE(UnderFaultShim());
    struct Row {
        const char* name;
        const char* fault;
        bool onFolder;
        MessageBox::Kind kind;
        const char* says;
        bool kept;
    };
    const Row rows[] = {
        {"close reports EIO", "close:EIO", false, MessageBox::Kind::Notice,
         "に保存できませんでした。\r\n装置のエラーで、ディスクに書き込めませんでした"
         "（ファイルを閉じる処理中）。\r\n元のファイルは変更されていません。",
         true},
        {"the folder's sync reports EIO", "sync:EIO", true, MessageBox::Kind::Caution,
         "に保存しましたが、ディスクからの確認がありません。\r\nディスクへの書き込みが確認でき"
         "ませんでした",
         false},
    };
    const QString previous = QDir::currentPath();
    const QByteArray old("; kept\r\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString ini = folder + QStringLiteral("/setting.ini");
        WriteBytes(ini, old);
        QDir::setCurrent(folder);
        PhraseTable::program() = PhraseTable();
        FakeServices fakes;
        frmEditor window(fakes.services());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        window.RitEditor->setFocus();
        PhraseTable::program().setBName(1, QStringLiteral("挨拶"));
        {
            const InjectedFault fault(
                row.fault, row.onFolder ? folder : TemporaryFilesOf(folder, "setting.ini"));
            fakes.messages().answerNext(MessageBox::Answer::Yes);
            QTest::keyClick(window.RitEditor, Qt::Key_F4);
        }
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(fakes.messages().shown().size(), 2); // the exit question, then the fault
        const auto& told = fakes.messages().shown().last();
        EXPECT_EQ(told.kind, row.kind);
        EXPECT_TRUE(told.prompt.startsWith(QStringLiteral("定形文を ") + ini + u' ' +
                                           QString::fromUtf8(row.says)))
            << told.prompt.toStdString();
        EXPECT_EQ(ReadBytes(ini) == old, row.kept);
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("setting.ini")});
        QDir::setCurrent(previous);
    }
    PhraseTable::program() = PhraseTable();
}
