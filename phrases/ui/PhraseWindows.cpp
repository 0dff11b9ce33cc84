#include "phrases/ui/PhraseWindows.h"

#include "editor/surface/ShowInFront.h"

#include "phrases/ui/frmHtml.h"
#include "phrases/ui/frmTeikei.h"

PhraseWindows::PhraseWindows(RichTextBox* editor, std::function<Colour()> textColour,
                             PhraseTable& table, QWidget* owner)
    : editor_(editor)
    , textColour_(std::move(textColour))
    , table_(table)
    , owner_(owner) {}

PhraseWindows::~PhraseWindows() {
    delete registration_.data();
    delete palette_.data();
}

frmHtml* PhraseWindows::Palette() {
    if (!palette_) {
        palette_ = new frmHtml(
            editor_, textColour_, table_, [this] { ShowRegistration(); }, owner_);
        connect(palette_, &QObject::destroyed, this, [this] { htmlUnloaded_ = true; });
        if (htmlUnloaded_) {
            palette_->CaptionPhraseButtons();
        }
    }
    return palette_;
}

frmTeikei* PhraseWindows::Registration() {
    if (!registration_) {
        registration_ = new frmTeikei(
            table_,
            [this] {
                Palette()->CaptionPhraseButtons();
                emit PhrasesRegistered();
            },
            owner_);
    }
    return registration_;
}

void PhraseWindows::ShowPalette() {
    frmHtml* palette = Palette();
    ShowInFront(palette);
}

void PhraseWindows::ShowRegistration() {
    frmTeikei* registration = Registration();
    ShowInFront(registration);
}
