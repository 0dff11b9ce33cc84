#include "editor/surface/RichTextBox.h"
#include "phrases/PhraseTable.h"
#include "tests/faults/FaultInjection.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Which path a fault is put on: the temporary file beside the target, the target's own name (a
// rename), or the folder (its sync after the rename).
enum class Where { Temporary, Target, Folder };

enum class Outcome { Failed, SavedUnconfirmed, Saved };

struct FaultRow {
    const char* name;
    const char* fault;
    Where where;
    Outcome outcome;
    const char* says; // <folder> stands for the folder of the file
};

const FaultRow FaultRows[] = {
    {"a write stops part way, then the disk is full", "short:ENOSPC", Where::Temporary,
     Outcome::Failed, "ディスクがいっぱいです（書き込み中）。"},
    {"a write is refused from its first byte", "write:ENOSPC", Where::Temporary, Outcome::Failed,
     "ディスクがいっぱいです（書き込み中）。"},
    {"the quota is used up", "write:EDQUOT", Where::Temporary, Outcome::Failed,
     "ディスクの使用量の上限を超えました（書き込み中）。"},
    {"fsync reports EIO", "sync:EIO", Where::Temporary, Outcome::Failed,
     "装置のエラーで、ディスクに書き込めませんでした（ディスクへの書き出し中）。"},
    {"close reports EIO", "close:EIO", Where::Temporary, Outcome::Failed,
     "装置のエラーで、ディスクに書き込めませんでした（ファイルを閉じる処理中）。"},
    {"rename across disks", "rename:EXDEV", Where::Target, Outcome::Failed,
     "一時ファイルと保存先が別のディスクにあるため、ファイルを置き換えられませんでした。"},
    {"rename refused", "rename:EACCES", Where::Target, Outcome::Failed,
     "フォルダー <folder> でファイルを置き換えることが許可されていません。"},
    {"the folder refuses new files", "open:EACCES", Where::Temporary, Outcome::Failed,
     "フォルダー <folder> に書き込めません。書き込みが許可されていないフォルダーです。"},
    {"the folder is on a read-only disk", "open:EROFS", Where::Temporary, Outcome::Failed,
     "フォルダー <folder> に書き込めません。読み取り専用のディスクです。"},
    {"the folder's sync reports EIO", "sync:EIO", Where::Folder, Outcome::SavedUnconfirmed,
     "ディスクへの書き込みが確認できませんでした"},
    {"the folder cannot be synced on this file system", "sync:EINVAL", Where::Folder,
     Outcome::Saved, ""},
};

// One save under test: writes its new content to path, giving the reason of a failure or the
// warning of an unconfirmed save.
using Save = std::function<bool(const QString& path, QString* error, QString* warning)>;

// Runs every fault row against a save of the file name, which stands there with old bytes.
void holdsToEveryFault(const QString& name, const QByteArray& old, const Save& save) {
    ASSERT_TRUE(UnderFaultShim()) << "run under LD_PRELOAD of the file fault shim (ctest does)";
    QTemporaryDir reference;
    WriteBytes(reference.filePath(name), old);
    ASSERT_TRUE(save(reference.filePath(name), nullptr, nullptr));
    const QByteArray written = ReadBytes(reference.filePath(name));
    ASSERT_NE(written, old);

    for (const FaultRow& row : FaultRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString path = folder + u'/' + name;
        WriteBytes(path, old);
        const QString pattern = row.where == Where::Temporary ? TemporaryFilesOf(folder, name)
                                : row.where == Where::Target  ? path
                                                              : folder;
        QString error;
        QString warning;
        bool saved = false;
        {
            const InjectedFault fault(row.fault, pattern);
            saved = save(path, &error, &warning);
        }
        const QString says =
            QString::fromUtf8(row.says).replace(QStringLiteral("<folder>"), folder);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{name});
        switch (row.outcome) {
        case Outcome::Failed:
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(path), old);
            EXPECT_TRUE(error.contains(says)) << error.toStdString();
            EXPECT_TRUE(error.endsWith(QStringLiteral("元のファイルは変更されていません。")))
                << error.toStdString();
            break;
        case Outcome::SavedUnconfirmed:
            EXPECT_TRUE(saved) << error.toStdString();
            EXPECT_EQ(ReadBytes(path), written);
            EXPECT_TRUE(warning.contains(says)) << warning.toStdString();
            break;
        case Outcome::Saved:
            EXPECT_TRUE(saved) << error.toStdString();
            EXPECT_EQ(ReadBytes(path), written);
            EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
            break;
        }
    }
}

} // namespace

TEST(SaveFaults, aDocumentIsEitherTheOldFileOrWhollyTheNewOne) {
    RichTextBox box;
    box.setText(QStringLiteral("新しい本文です。\r\n") + QString(3000, u'あ'));
    holdsToEveryFault(QStringLiteral("手紙.txt"), QByteArray("old letter\r\n"),
                      [&box](const QString& path, QString* error, QString* warning) {
                          return box.SaveFile(path, RichTextBox::FileKind::Text, error, warning);
                      });
}

TEST(SaveFaults, theSettingsFileIsEitherTheOldFileOrWhollyTheNewOne) {
    PhraseTable table;
    table.setBName(1, QStringLiteral("挨拶"));
    table.setLinput(1, QString(2000, u'い'));
    holdsToEveryFault(QStringLiteral("setting.ini"), QByteArray("; kept\r\n[Window]\r\nLeft=1\r\n"),
                      [&table](const QString& path, QString* error, QString* warning) {
                          return WritePhraseTable(path, table, error, warning);
                      });
}
