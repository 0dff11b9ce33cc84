#include "editor/formats/FileWriteMessage.h"

#include <QDir>

#include <cerrno>
#include <initializer_list>

namespace {

// A row matches its step (None: any step) and one of its error numbers (none listed: any).
// In the text, <folder> is the folder of the file, <step> the step, <system> the system's own
// words for the error.
struct Row {
    FileWriteStep step;
    std::initializer_list<int> errors;
    const char16_t* text;
};

const Row Rows[] = {
    {FileWriteStep::CheckTarget, {EISDIR, EINVAL}, u"通常のファイルではありません。"},
    {FileWriteStep::CheckTarget, {EACCES, EPERM, EROFS}, u"読み取り専用のファイルです。"},
    {FileWriteStep::SyncFolder,
     {},
     u"ディスクへの書き込みが確認できませんでした（<system>）。"
     u"電源が切れると、保存した内容が失われることがあります。"},
    {FileWriteStep::None, {ENOSPC}, u"ディスクがいっぱいです（<step>中）。"},
    {FileWriteStep::None, {EDQUOT}, u"ディスクの使用量の上限を超えました（<step>中）。"},
    {FileWriteStep::None, {EFBIG}, u"ファイルが大きすぎて書き込めません（<step>中）。"},
    {FileWriteStep::None, {EIO}, u"装置のエラーで、ディスクに書き込めませんでした（<step>中）。"},
    {FileWriteStep::CreateTemporary,
     {EACCES, EPERM},
     u"フォルダー <folder> に書き込めません。書き込みが許可されていないフォルダーです。"},
    {FileWriteStep::CreateTemporary,
     {EROFS},
     u"フォルダー <folder> に書き込めません。読み取り専用のディスクです。"},
    {FileWriteStep::CreateTemporary, {ENOENT, ENOTDIR}, u"フォルダー <folder> が見つかりません。"},
    {FileWriteStep::Rename,
     {EXDEV},
     u"一時ファイルと保存先が別のディスクにあるため、ファイルを置き換えられませんでした。"},
    {FileWriteStep::Rename,
     {EACCES, EPERM},
     u"フォルダー <folder> でファイルを置き換えることが許可されていません。"},
    {FileWriteStep::None, {}, u"<step>中にエラーが起きました（<system>）。"},
};

QString stepName(FileWriteStep step) {
    switch (step) {
    case FileWriteStep::None:
        break;
    case FileWriteStep::CheckTarget:
        return QStringLiteral("保存先の確認");
    case FileWriteStep::CreateTemporary:
        return QStringLiteral("一時ファイルの作成");
    case FileWriteStep::Write:
        return QStringLiteral("書き込み");
    case FileWriteStep::Attributes:
        return QStringLiteral("ファイルの属性の設定");
    case FileWriteStep::Sync:
        return QStringLiteral("ディスクへの書き出し");
    case FileWriteStep::Close:
        return QStringLiteral("ファイルを閉じる処理");
    case FileWriteStep::Rename:
        return QStringLiteral("ファイルの置き換え");
    case FileWriteStep::SyncFolder:
        return QStringLiteral("フォルダーの記録の書き出し");
    }
    return {};
}

bool matches(const Row& row, const FileWriteResult& result) {
    if (row.step != FileWriteStep::None && row.step != result.failedStep) {
        return false;
    }
    if (row.errors.size() == 0) {
        return true;
    }
    for (const int error : row.errors) {
        if (error == result.error) {
            return true;
        }
    }
    return false;
}

} // namespace

QString FileWriteMessage(const FileWriteResult& result) {
    if (result.confirmed()) {
        return {};
    }
    QString text;
    for (const Row& row : Rows) {
        if (matches(row, result)) {
            text = QString::fromUtf16(row.text);
            break;
        }
    }
    // The folder goes in last, so that nothing in its name is taken for a placeholder.
    text.replace(QLatin1String("<system>"), qt_error_string(result.error));
    text.replace(QLatin1String("<step>"), stepName(result.failedStep));
    text.replace(QLatin1String("<folder>"), QDir::toNativeSeparators(result.folder));
    if (!result.saved() && result.replacing && result.failedStep != FileWriteStep::CheckTarget) {
        text += QStringLiteral("\r\n元のファイルは変更されていません。");
    }
    return text;
}
