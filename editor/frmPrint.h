#pragma once

#include <QWidget>

class CommonDialog;
class PrinterTarget;
class QFrame;
class QLabel;
class RichTextBox;

// The small borderless window of the print command. It does its work while it loads: the printer
// dialog, then the whole document as plain text in the editing area's base font. It closes itself
// unseen once done or cancelled; only when the printer dialog fails does it stay, saying
// "印刷準備中 ・・・", until its frame is clicked.
class frmPrint : public QWidget {
    Q_OBJECT
public:
    frmPrint(CommonDialog& dialog, const RichTextBox& editor, PrinterTarget& printer,
             QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Image1;
    QLabel* Label1;

    // Runs the dialog and the print. True when the window stays, to be shown; false when it has
    // closed itself, after printing, a cancel or a failure while printing.
    bool Form_Load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Frame1_Click();

    CommonDialog& dialog_;
    const RichTextBox& editor_;
    PrinterTarget& printer_;
    bool framePressed_ = false;
};
