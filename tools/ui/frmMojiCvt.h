#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class RichTextBox;

// The character converter: shows a short text taken from the editor's selection (LblDef) and,
// below it, that text under the conversion picked in List1 (LblCvt). Confirming puts LblCvt in
// place of the editor's selection of that moment. Modeless; confirming, cancelling and closing
// end it (it deletes itself on close).
class frmMojiCvt : public QDialog {
    Q_OBJECT
public:
    frmMojiCvt(RichTextBox* editor, QWidget* parent);

    // Both labels show text, unconverted; the entry highlighted in List1 stays as it is.
    void Fill(const QString& text);

    QGroupBox* Frame1;     // frames the list of conversions
    QListWidget* List1;    // the conversions
    QGroupBox* Frame2;     // frames the before and after texts
    QLabel* LblDef;        // the selection before conversion
    QLabel* Label1;        // the arrow between before and after
    QLabel* LblCvt;        // the selection after conversion
    QPushButton* Command1; // 確定: put the converted text in place
    QPushButton* Command2; // 取り消し: close without converting

private:
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    RichTextBox* editor_;
};
