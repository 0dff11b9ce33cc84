/*
 * Builds the service set the program runs on, with Qt message boxes and dialogs, the desktop
 * opener, the system clock and a recovery folder under the generic data location.
 */
#include "editor/EditorServices.h"

#include "editor/DesktopAddressOpener.h"
#include "editor/QtPrinterTarget.h"
#include "editor/surface/QtCommonDialog.h"
#include "editor/surface/QtMessageBox.h"
#include "tools/SystemClock.h"

#include <QStandardPaths>

EditorServices EditorServices::Real() {
    EditorServices services;
    services.messages = std::make_shared<QtMessageBox>();
    // One printer for the program: the printer dialog sets it up and print jobs go to it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Each call makes a new dialog, but all share one printer with the print target, so
    // printer-dialog settings reach later jobs.
    services.makeDialog = [printer](QWidget* owner) {
        return std::make_unique<QtCommonDialog>(owner, printer);
    };
    services.opener = std::make_shared<DesktopAddressOpener>();
    services.printer = std::make_shared<QtPrinterTarget>(printer);
    services.clock = std::make_shared<SystemClock>();
    services.recoveryFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/fumikko/recovery");
    return services;
}
