#pragma once

#include "editor/AddressOpener.h"
#include "editor/PrinterTarget.h"
#include "editor/surface/CommonDialog.h"
#include "editor/surface/MessageBox.h"
#include "tools/Clock.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// What the windows need from outside the program: message boxes and common dialogs. The program
// runs on the real ones; tests hand in scripted fakes.
struct EditorServices {
    std::shared_ptr<MessageBox> messages;
    // A common dialog object for one owner window; its properties keep their values between uses.
    std::function<std::unique_ptr<CommonDialog>(QWidget* owner)> makeDialog;
    // Opens an address with the system's default handler.
    std::shared_ptr<AddressOpener> opener;
    // The program's printer, as the printer dialog last set it up.
    std::shared_ptr<PrinterTarget> printer;
    // Today's date and the time of day, read by the stamp window.
    std::shared_ptr<Clock> clock;
    // Where the recovery snapshots of unsaved work go; empty: none are written.
    QString recoveryFolder;

    static EditorServices Real();
};
