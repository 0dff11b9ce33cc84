#include "editor/formats/FileWriteMessage.h"

#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

struct MessageRow {
    const char* name;
    FileWriteStep step;
    int error;
    bool replacing;
    QStringList says;  // fragments the message holds
    QStringList never; // and fragments it must not hold
};

const QString Folder = QStringLiteral("/home/fumikko/文書");
const QString Kept = QStringLiteral("元のファイルは変更されていません。");

FileWriteResult failed(FileWriteStep step, int error, bool replacing) {
    FileWriteResult result;
    result.failedStep = step;
    result.error = error;
    result.path = Folder + QStringLiteral("/手紙.txt");
    result.folder = Folder;
    result.replacing = replacing;
    return result;
}

} // namespace

TEST(FileWriteMessage, namesTheCauseTheStepAndWhetherTheOldFileIsKept) {
    const QString unknown = QStringLiteral("未知のエラー");
    const MessageRow rows[] = {
        {"ENOSPC on a write that stopped part way",
         FileWriteStep::Write,
         ENOSPC,
         true,
         {QStringLiteral("ディスクがいっぱいです（書き込み中）。"), Kept},
         {unknown}},
        {"ENOSPC on creating the temporary file",
         FileWriteStep::CreateTemporary,
         ENOSPC,
         false,
         {QStringLiteral("ディスクがいっぱいです（一時ファイルの作成中）。")},
         {Kept}},
        {"EDQUOT on fsync",
         FileWriteStep::Sync,
         EDQUOT,
         true,
         {QStringLiteral("使用量の上限"), QStringLiteral("ディスクへの書き出し中"), Kept},
         {}},
        {"EACCES creating the temporary file: the folder, not the file",
         FileWriteStep::CreateTemporary,
         EACCES,
         true,
         {QStringLiteral("フォルダー /home/fumikko/文書 に書き込めません。"),
          QStringLiteral("許可されていないフォルダー"), Kept},
         {QStringLiteral("読み取り専用のファイル")}},
        {"EPERM creating the temporary file",
         FileWriteStep::CreateTemporary,
         EPERM,
         false,
         {QStringLiteral("フォルダー /home/fumikko/文書 に書き込めません。")},
         {}},
        {"EROFS creating the temporary file",
         FileWriteStep::CreateTemporary,
         EROFS,
         true,
         {QStringLiteral("フォルダー /home/fumikko/文書 に書き込めません。"),
          QStringLiteral("読み取り専用のディスク")},
         {}},
        {"EACCES on the file itself",
         FileWriteStep::CheckTarget,
         EACCES,
         true,
         {QStringLiteral("読み取り専用のファイルです。")},
         {QStringLiteral("フォルダー"), Kept}},
        {"EISDIR on the file itself",
         FileWriteStep::CheckTarget,
         EISDIR,
         true,
         {QStringLiteral("通常のファイルではありません。")},
         {}},
        {"ENOENT on the folder",
         FileWriteStep::CreateTemporary,
         ENOENT,
         false,
         {QStringLiteral("フォルダー /home/fumikko/文書 が見つかりません。")},
         {}},
        {"ENOTDIR on the folder",
         FileWriteStep::CreateTemporary,
         ENOTDIR,
         false,
         {QStringLiteral("フォルダー /home/fumikko/文書 が見つかりません。")},
         {}},
        {"EIO on fsync",
         FileWriteStep::Sync,
         EIO,
         true,
         {QStringLiteral("装置のエラー"), QStringLiteral("ディスクへの書き出し中"), Kept},
         {}},
        {"EIO on close",
         FileWriteStep::Close,
         EIO,
         true,
         {QStringLiteral("装置のエラー"), QStringLiteral("ファイルを閉じる処理中"), Kept},
         {}},
        {"EXDEV on rename",
         FileWriteStep::Rename,
         EXDEV,
         true,
         {QStringLiteral("別のディスク"), Kept},
         {}},
        {"EACCES on rename",
         FileWriteStep::Rename,
         EACCES,
         true,
         {QStringLiteral("フォルダー /home/fumikko/文書 でファイルを置き換えることが許可されて"),
          Kept},
         {}},
        {"EFBIG on a write",
         FileWriteStep::Write,
         EFBIG,
         false,
         {QStringLiteral("大きすぎて")},
         {}},
        {"EMLINK on rename falls back to the system's words",
         FileWriteStep::Rename,
         EMLINK,
         true,
         {QStringLiteral("ファイルの置き換え中にエラーが起きました（%1）。")
              .arg(qt_error_string(EMLINK)),
          Kept},
         {}},
        {"EIO on the folder's fsync: saved, but unconfirmed",
         FileWriteStep::SyncFolder,
         EIO,
         true,
         {QStringLiteral("確認できませんでした（%1）").arg(qt_error_string(EIO)),
          QStringLiteral("失われることがあります")},
         {Kept}},
    };
    for (const MessageRow& row : rows) {
        const QString message = FileWriteMessage(failed(row.step, row.error, row.replacing));
        for (const QString& fragment : row.says) {
            EXPECT_TRUE(message.contains(fragment)) << row.name << ": " << message.toStdString();
        }
        for (const QString& fragment : row.never) {
            EXPECT_FALSE(message.contains(fragment)) << row.name << ": " << message.toStdString();
        }
    }
}

TEST(FileWriteMessage, isEmptyForAConfirmedWriteAndTakesFolderNamesLiterally) {
    EXPECT_TRUE(FileWriteMessage(failed(FileWriteStep::None, 0, true)).isEmpty());

    FileWriteResult result = failed(FileWriteStep::CreateTemporary, ENOENT, false);
    result.folder = QStringLiteral("/tmp/<step> and <system>");
    EXPECT_EQ(FileWriteMessage(result),
              QStringLiteral("フォルダー /tmp/<step> and <system> が見つかりません。"));
}
