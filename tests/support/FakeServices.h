#pragma once

#include "editor/EditorServices.h"
#include "tests/support/FakeAddressOpener.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommonDialog.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/FakePrinterTarget.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

class QWidget;

// EditorServices made of fakes, keeping hold of them so a test can script and inspect them: the
// one message box, the common dialog of each owner window, the address opener and the printer.
class FakeServices {
public:
    FakeServices();

    EditorServices services() const;
    FakeMessageBox& messages() { return *messages_; }
    // The dialog made for this owner (the first one made, when owner is null).
    FakeCommonDialog& dialog(const QWidget* owner = nullptr);
    FakeAddressOpener& opener() { return *opener_; }
    FakePrinterTarget& printer() { return *printer_; }
    // Stands at Saturday 12 June 2004, 09:05:07 until a test sets it.
    FakeClock& clock() { return *clock_; }
    QString recoveryFolder() const { return recovery_->path(); }

private:
    std::shared_ptr<FakeMessageBox> messages_;
    std::shared_ptr<QHash<const QWidget*, FakeCommonDialog*>> dialogs_;
    std::shared_ptr<FakeCommonDialog*> first_;
    std::shared_ptr<FakeAddressOpener> opener_ = std::make_shared<FakeAddressOpener>();
    std::shared_ptr<FakePrinterTarget> printer_ = std::make_shared<FakePrinterTarget>();
    // A recovery folder of the test's own, gone with it.
    std::shared_ptr<QTemporaryDir> recovery_ = std::make_shared<QTemporaryDir>();
    std::shared_ptr<FakeClock> clock_ =
        std::make_shared<FakeClock>(QDate(2004, 6, 12), QTime(9, 5, 7));
};
