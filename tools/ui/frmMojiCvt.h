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

    QGroupBox* Frame1;
    QListWidget* List1;
    QGroupBox* Frame2;
    QLabel* LblDef;
    QLabel* Label1;
    QLabel* LblCvt;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    RichTextBox* editor_;
};
