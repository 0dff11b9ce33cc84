/*
 * Runs the vertical preview and vertical printing from the main window's editor. Each command
 * builds a fresh VerticalDocument from the editor's text document, and the preview keeps a shared
 * pointer to it. options_ is handed to the preview by reference. While the preview is open, edits
 * restart a single-shot timer, and only its timeout reads the document again, so a burst of typing
 * costs one relayout.
 */
#include "tate/ui/TateCommands.h"

#include "editor/PrinterTarget.h"
#include "editor/surface/CommonDialog.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/ShowInFront.h"
#include "tate/VerticalDocument.h"
#include "tate/VerticalLayout.h"
#include "tate/ui/PrintVertical.h"
#include "tate/ui/frmTatePreview.h"

#include <QAction>
#include <QGuiApplication>

namespace {

// How long the typing must pause before the preview lays the document out again, in ms.
constexpr int RefreshDelay = 400;

} // namespace

TateCommands::TateCommands(Parts parts)
    : parts_(parts) {
    refresh_.setSingleShot(true);
    refresh_.setInterval(RefreshDelay);
    QObject::connect(&refresh_, &QTimer::timeout, [this] { refreshPreview(); });
    // The timer is the context object, so the connection lives as long as this object. Edits
    // restart the timer only while a preview exists, so with no preview open they cost nothing.
    QObject::connect(parts_.editor, &RichTextBox::Change, &refresh_, [this] {
        if (preview_) {
            refresh_.start();
        }
    });
}

void TateCommands::refreshPreview() {
    // preview_ is a QPointer, so it reads null once the window, which deletes itself on close, is
    // gone.
    if (preview_) {
        preview_->setDocument(document(), PrinterPageSetup(*parts_.printer));
    }
}

std::shared_ptr<const VerticalDocument> TateCommands::document() const {
    return std::make_shared<const VerticalDocument>(
        VerticalDocument::FromTextDocument(*parts_.editor->document()));
}

void TateCommands::ShowPreview() {
    if (preview_) {
        refreshPreview();
        ShowInFront(preview_);
        return;
    }
    preview_ =
        new frmTatePreview(document(), PrinterPageSetup(*parts_.printer), options_, parts_.owner);
    QObject::connect(preview_, &frmTatePreview::PrintRequested, parts_.printCommand,
                     &QAction::trigger);
    preview_->show();
}

void TateCommands::Print() {
    // Manuscript paper is offered on its side; the printer is left as it was found, so the
    // ordinary print command keeps its own orientation.
    PrinterTarget& printer = *parts_.printer;
    // The orientation is saved here and restored after printing, whatever the outcome.
    const bool landscape = printer.Landscape();
    if (options_.style == VerticalStyle::Manuscript) {
        printer.setLandscape(true);
    }
    printWith(printer);
    printer.setLandscape(landscape);
    // The printer dialog may have changed the paper.
    refreshPreview();
}

void TateCommands::printWith(PrinterTarget& printer) {
    CommonDialog& dialog = *parts_.dialog;
    dialog.DialogTitle = QStringLiteral("縦書きで印刷");
    dialog.Flags =
        CommonDialog::PrintSetup | CommonDialog::ReturnDeviceContext | CommonDialog::CopiesByDriver;
    if (!dialog.ShowPrinter()) {
        return;
    }
    bool printed = false;
    // An invalid printer after the dialog and a failed print both end in the same message; a
    // cancelled dialog returned earlier without one.
    if (printer.IsValid()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Built after the dialog, so the paper chosen there gives the layout its size and margins.
        VerticalLayout layout(document(), PrinterPageSetup(printer), options_);
        printed = PrintVertical(printer, layout);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!printed) {
        parts_.messages->Tell(parts_.owner, QStringLiteral("縦書きで印刷できませんでした。"),
                              QStringLiteral("縦書きで印刷"));
    }
}
