#include "tools/ui/MojiCvtCommand.h"

#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/ShowInFront.h"
#include "tools/ui/frmMojiCvt.h"

MojiCvtCommand::MojiCvtCommand(RichTextBox* editor, std::shared_ptr<MessageBox> messages,
                               QWidget* owner)
    : QObject(owner)
    , editor_(editor)
    , messages_(std::move(messages))
    , owner_(owner) {}

void MojiCvtCommand::Load() {
    if (window_) {
        return;
    }
    window_ = new frmMojiCvt(editor_, owner_);
    // A closed window is gone for this command at once, although Qt deletes it a moment later:
    // an opening in between must make a new one, not show the one about to be deleted.
    connect(window_, &QDialog::finished, this, [this] { window_ = nullptr; });
}

void MojiCvtCommand::Run() {
    if (editor_->SelLength() > MaxLength) {
        messages_->Tell(
            owner_,
            QStringLiteral("一度に変換できるのは30文字までです。\r\n選択し直してください。"),
            QStringLiteral("確認"));
        return;
    }
    Load();
    window_->Fill(editor_->SelText());
    ShowInFront(window_);
}

frmMojiCvt* MojiCvtCommand::window() const {
    return window_;
}
