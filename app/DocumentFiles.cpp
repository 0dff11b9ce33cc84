#include "app/DocumentFiles.h"

#include "app/DroppedPartsQuestion.h"
#include "app/EncodingChoices.h"
#include "app/MainStatusBar.h"
#include "editor/formats/TextCodec.h"
#include "editor/surface/CarriesFormatting.h"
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
    , messages_(messages) {
    showEncoding();
}

RichTextBox::FileKind DocumentFiles::KindOf(const QString& path) {
    return path.right(3).toLower() == QLatin1String("rtf") ? RichTextBox::FileKind::Rtf
                                                           : RichTextBox::FileKind::Text;
}

void DocumentFiles::New() {
    if (!AskLosingChanges(QStringLiteral("新規作成しますか？"), QStringLiteral("新規作成"))) {
        return;
    }
    area_->setText(QString());
    area_->document()->setModified(false);
    area_->setTextEncoding(TextEncoding());
    showEncoding();
    statusBar_->setPanelText(MainStatusBar::Panel::Path, Untitled);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, Untitled);
    docPath_.clear();
    dialog_.FileName.clear();
}

void DocumentFiles::Open() {
    if (!mayDiscardChanges()) {
        return;
    }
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
    // The first file opens; the others are left alone.
    if (!paths.isEmpty() && mayDiscardChanges()) {
        LoadDocument(paths.first());
    }
}

void DocumentFiles::OpenNamed(const QString& path) {
    if (mayDiscardChanges()) {
        LoadDocument(path);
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
    area_->document()->setModified(false);
    docPath_ = path;
    // Save As proposes the opened file's name, however it was opened (the dialog, a drop, the
    // command line), never the name of the document it replaced.
    dialog_.FileName = path;
    showIdle(path);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, path);
    showEncoding();
    return true;
}

void DocumentFiles::SaveAs() {
    dialog_.DialogTitle = QStringLiteral("名前を付けて保存");
    dialog_.Filter = Filter;
    dialog_.Flags = CommonDialog::OverwritePrompt | CommonDialog::HideReadOnly;
    // The encoding choices start on the document's own and matter for a text file only; the
    // kind is still decided by the name alone.
    dialog_.SaveChoices = EncodingChoices(area_->textEncoding());
    if (!dialog_.ShowSave()) {
        window_->setCursor(Qt::ArrowCursor);
        return;
    }
    const QString path = dialog_.FileName;
    const RichTextBox::FileKind kind = KindOf(path);
    const TextEncoding before = area_->textEncoding();
    if (kind == RichTextBox::FileKind::Text) {
        area_->setTextEncoding(ChosenEncoding(dialog_.SaveChoices));
        if (!confirmTextSave()) {
            area_->setTextEncoding(before);
            return;
        }
    } else if (area_->droppedParts().any() &&
               !messages_.Confirm(window_, DroppedPartsQuestion(area_->droppedParts()),
                                  Confirmation)) {
        return;
    }
    const QString panelBefore = statusBar_->panelText(MainStatusBar::Panel::Path);
    showBusy(QStringLiteral("保存しています..."));
    QString reason;
    QString warning;
    if (!area_->SaveFile(path, kind, &reason, &warning)) {
        area_->setTextEncoding(before);
        showIdle(panelBefore);
        messages_.Tell(window_,
                       QStringLiteral("%1 は保存されませんでした。\r\n%2").arg(path, reason),
                       Confirmation);
        return;
    }
    area_->document()->setModified(false);
    area_->forgetDroppedParts();
    statusBar_->setPanelText(MainStatusBar::Panel::Path, path);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, path);
    showEncoding();
    window_->setCursor(Qt::ArrowCursor);
    // Saved, but the disk did not confirm it: the user may want to save again or elsewhere.
    if (!warning.isEmpty()) {
        messages_.Caution(window_,
                          QStringLiteral("%1 は保存されましたが、ディスクからの確認がありません。"
                                         "\r\n%2")
                              .arg(path, warning),
                          Confirmation);
    }
}

void DocumentFiles::Restored(const QString& path) {
    docPath_ = path;
    dialog_.FileName = path;
    const QString shown = path.isEmpty() ? Untitled : path;
    statusBar_->setPanelText(MainStatusBar::Panel::Path, shown);
    statusBar_->setPanelToolTip(MainStatusBar::Panel::Path, shown);
    showEncoding();
}

bool DocumentFiles::AskLosingChanges(const QString& prompt, const QString& title) {
    if (!area_->document()->isModified()) {
        return messages_.Ask(window_, prompt, title);
    }
    return messages_.Ask(window_, QStringLiteral("変更が保存されていません。\r\n") + prompt, title,
                         MessageBox::Kind::CautiousQuestion);
}

// Opening a file in place of a changed document asks first; No leaves everything as it was.
bool DocumentFiles::mayDiscardChanges() {
    return !area_->document()->isModified() ||
           messages_.Ask(window_, QStringLiteral("変更が保存されていません。破棄して開きますか？"),
                         Confirmation, MessageBox::Kind::Warning);
}

void DocumentFiles::showEncoding() {
    statusBar_->setPanelText(MainStatusBar::Panel::Encoding, area_->textEncoding().name());
}

// Plain text keeps no formatting, and code page 932 not every character: the user is asked
// once, naming whichever of the two losses applies, before the file is written.
bool DocumentFiles::confirmTextSave() {
    int lost = 0;
    if (area_->textEncoding().charset == TextEncoding::Charset::Cp932) {
        EncodeCp932(area_->Text(), &lost);
    }
    const bool formatted = CarriesFormatting(*area_->document());
    if (lost == 0 && !formatted) {
        return true;
    }
    const QString characters =
        QStringLiteral("%1 文字はテキスト形式で保存できないため「?」になります。").arg(lost);
    const QString formatting =
        QStringLiteral("文字の色・フォント・配置などの書式はテキスト形式では保存されません。");
    const QString question = QStringLiteral("保存しますか？");
    QString prompt;
    if (!formatted) {
        prompt = characters + QStringLiteral("\r\n") + question;
    } else if (lost == 0) {
        prompt = formatting + question;
    } else {
        prompt =
            characters + QStringLiteral("\r\n") + formatting + QStringLiteral("\r\n") + question;
    }
    return messages_.Confirm(window_, prompt, Confirmation);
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
