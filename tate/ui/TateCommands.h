#pragma once

#include "tate/VerticalOptions.h"

#include <QPointer>
#include <QTimer>
#include <memory>

class CommonDialog;
class MessageBox;
class PrinterTarget;
class QAction;
class QWidget;
class RichTextBox;
class frmTatePreview;
struct VerticalDocument;

// The vertical commands of the main window: 表示 > 縦書きプレビュー and ファイル > 縦書きで印刷.
// Both read the editing area's paragraphs with their fonts, sizes and colours, and share the
// layout chosen last in the preview (本文 until then).
class TateCommands {
public:
    struct Parts {
        QWidget* owner;
        RichTextBox* editor;
        CommonDialog* dialog;
        PrinterTarget* printer;
        MessageBox* messages;
        // The print command, which the preview's print button triggers.
        QAction* printCommand;
    };
    explicit TateCommands(Parts parts);

    // Opens the preview, or brings it forward showing the document as it is now. While it is
    // open it follows the editing, a moment after the typing pauses.
    void ShowPreview();
    // The printer dialog, then the document vertically on the printer it leaves (a PDF file
    // included). A cancel prints nothing; a printer that fails is reported. Manuscript paper is
    // offered on its side.
    void Print();

private:
    std::shared_ptr<const VerticalDocument> document() const;
    void refreshPreview();
    void printWith(PrinterTarget& printer);

    Parts parts_;
    VerticalOptions options_;
    QPointer<frmTatePreview> preview_;
    QTimer refresh_;
};
