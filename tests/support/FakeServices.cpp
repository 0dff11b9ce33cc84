#include "tests/support/FakeServices.h"

FakeServices::FakeServices()
    : messages_(std::make_shared<FakeMessageBox>())
    , dialogs_(std::make_shared<QHash<const QWidget*, FakeCommonDialog*>>())
    , first_(std::make_shared<FakeCommonDialog*>(nullptr)) {}

EditorServices FakeServices::services() const {
    EditorServices services;
    services.messages = messages_;
    services.opener = opener_;
    services.printer = printer_;
    services.clock = clock_;
    services.recoveryFolder = recovery_->path();
    auto dialogs = dialogs_;
    auto first = first_;
    services.makeDialog = [dialogs, first](QWidget* owner) {
        auto dialog = std::make_unique<FakeCommonDialog>();
        dialogs->insert(owner, dialog.get());
        if (!*first) {
            *first = dialog.get();
        }
        return dialog;
    };
    return services;
}

FakeCommonDialog& FakeServices::dialog(const QWidget* owner) {
    return owner ? *dialogs_->value(owner) : **first_;
}
