#include "app/DocumentFiles.h"

#include "app/MainStatusBar.h"
#include "editor/formats/TextCodec.h"
#include "editor/surface/CommonDialog.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"

#include <QWidget>

namespace {

const QString Untitled = QStringLiteral("(無題)");
const QString Confirmation = QStringLiteral("確認");

} // namespace

const QString DocumentFiles::Filter = QStringLiteral(
    "テキスト形式(*.txt)|*.txt|リッチテキスト形式(*.rtf)|*.rtf|HTMLﾌｧｲﾙ(*.html,*.htm)|*.html;*.htm|"
    "設定ﾌｧｲﾙ(*.ini)|*.ini|全て(*.*)|*.*");

DocumentFiles::DocumentFiles(QWidget* window, RichTextBox* area, MainStatusBar* statusBar,
                             CommonDialog& dialog, MessageBox& messages)
    : window_(window)
    , area_(area)
    , statusBar_(statusBar)
    , dialog_(dialog)
    , messages_(messages) {}

RichTextBox::FileKind DocumentFiles::KindOf(const QString& path) {
    return path.right(3).toLower() == QLatin1String("rtf") ? RichTextBox::FileKind::Rtf
                                                           : RichTextBox::FileKind::Text;
}

void DocumentFiles::New() {
    if (!messages_.Ask(window_, QStringLiteral("新規作成しますか？"), QStringLiteral("新規作成"))) {
        return;
    }
    area_->setText(QString());
    statusBar_->setPanelText(MainStatusBar::Panel::Path, Untitled);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, Untitled);
    docPath_.clear();
    dialog_.FileName.clear();
}

void DocumentFiles::Open() {
    dialog_.DialogTitle = QStringLiteral("開く");
    dialog_.Filter = Filter;
    dialog_.Flags = CommonDialog::FileMustExist;
    if (!dialog_.ShowOpen()) {
        window_->setCursor(Qt::ArrowCursor);
        return;
    }
    LoadDocument(dialog_.FileName);
}

void DocumentFiles::Drop(const QStringList& paths) {
    // The first file opens; the others, and drops that carry no file, are left alone.
    if (!paths.isEmpty()) {
        LoadDocument(paths.first());
    }
}

bool DocumentFiles::LoadDocument(const QString& path) {
    const QString before = statusBar_->panelText(MainStatusBar::Panel::Path);
    showBusy(QStringLiteral("開いています..."));
    QString reason;
    if (!area_->LoadFile(path, KindOf(path), &reason)) {
        showIdle(before);
        messages_.Tell(window_, QStringLiteral("%1 を開けませんでした。\r\n%2").arg(path, reason),
                       Confirmation);
        return false;
    }
    docPath_ = path;
    showIdle(path);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, path);
    return true;
}

void DocumentFiles::SaveAs() {
    dialog_.DialogTitle = QStringLiteral("名前を付けて保存");
    dialog_.Filter = Filter;
    dialog_.Flags = CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly;
    if (!dialog_.ShowSave()) {
        window_->setCursor(Qt::ArrowCursor);
        return;
    }
    const QString path = dialog_.FileName;
    const RichTextBox::FileKind kind = KindOf(path);
    if (kind == RichTextBox::FileKind::Text) {
        int lost = 0;
        EncodeCp932(area_->Text(), &lost);
        if (lost > 0 &&
            !messages_.Confirm(
                window_,
                QStringLiteral("%1 文字はテキスト形式で保存できないため「?」になります。"
                               "\r\n保存しますか？")
                    .arg(lost),
                Confirmation)) {
            return;
        }
    }
    const QString before = statusBar_->panelText(MainStatusBar::Panel::Path);
    showBusy(QStringLiteral("保存しています..."));
    QString reason;
    if (!area_->SaveFile(path, kind, &reason)) {
        showIdle(before);
        messages_.Tell(window_,
                       QStringLiteral("%1 は保存されませんでした。\r\n%2").arg(path, reason),
                       Confirmation);
        return;
    }
    statusBar_->setPanelText(MainStatusBar::Panel::Path, path);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, path);
    window_->setCursor(Qt::ArrowCursor);
}

void DocumentFiles::showBusy(const QString& text) {
    window_->setCursor(Qt::WaitCursor);
    statusBar_->setPanelText(MainStatusBar::Panel::Path, text);
    // Shown now, not after the file work that follows.
    statusBar_->repaint();
}

void DocumentFiles::showIdle(const QString& panelText) {
    statusBar_->setPanelText(MainStatusBar::Panel::Path, panelText);
    window_->setCursor(Qt::ArrowCursor);
}
