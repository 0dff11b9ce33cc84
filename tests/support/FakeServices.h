#pragma once

#include "editor/EditorServices.h"
#include "tests/support/FakeCommonDialog.h"
#include "tests/support/FakeMessageBox.h"

#include <QHash>
#include <memory>

class QWidget;

// EditorServices made of fakes, keeping hold of them so a test can script and inspect them: the
// one message box, and the common dialog of each owner window.
class FakeServices {
public:
    FakeServices();

    EditorServices services() const;
    FakeMessageBox& messages() { return *messages_; }
    // The dialog made for this owner (the first one made, when owner is null).
    FakeCommonDialog& dialog(const QWidget* owner = nullptr);

private:
    std::shared_ptr<FakeMessageBox> messages_;
    std::shared_ptr<QHash<const QWidget*, FakeCommonDialog*>> dialogs_;
    std::shared_ptr<FakeCommonDialog*> first_;
};
