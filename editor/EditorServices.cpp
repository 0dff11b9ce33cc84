#include "editor/EditorServices.h"

#include "editor/surface/QtCommonDialog.h"
#include "editor/surface/QtMessageBox.h"
#include "tools/SystemClock.h"

EditorServices EditorServices::Real() {
    EditorServices services;
    services.messages = std::make_shared<QtMessageBox>();
    services.makeDialog = [](QWidget* owner) { return std::make_unique<QtCommonDialog>(owner); };
    services.clock = std::make_shared<SystemClock>();
    return services;
}
