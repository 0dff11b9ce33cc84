#pragma once

#include "tools/TextSearch.h"

#include <QDialog>

class MessageBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

// Search and replace: finds the text of Text1 in the editing area, replaces the next or every
// occurrence by the text of Text2, with or without distinction of case, width and kana
// (ChkKubetu). Modeless; every button acts on the document and the selection of the moment.
// Closing destroys it (it deletes itself on close).
class frmKensaku : public QDialog {
    Q_OBJECT
public:
    frmKensaku(RichTextBox* editor, MessageBox& messages, QWidget* parent);

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* Command5;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command3;
    QCheckBox* Check4;
    QCheckBox* ChkKubetu;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();
    void Check4_Click();

    TextSearch::Mode mode() const;
    void focusEditor();

    RichTextBox* RitEditor;
    MessageBox& messages_;
};
