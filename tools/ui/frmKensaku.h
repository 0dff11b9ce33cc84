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

    QLabel* Label1;        // 検索文字列: caption of the search field
    QLineEdit* Text1;      // the text to find
    QLabel* Label2;        // 置換文字列: caption of the replacement field
    QLineEdit* Text2;      // the replacement text
    QPushButton* Command5; // swaps the two fields
    QFrame* Line1;         // Line1 to Line4 bracket the swap button
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QPushButton* Command1; // 検索: find next
    QPushButton* Command2; // 置換: replace the next occurrence from the caret
    QPushButton* Command4; // 全て置換: replace all
    QPushButton* Command3; // 閉じる: close
    QCheckBox* Check4;     // 先頭から検索する: the next find starts at the top
    QCheckBox* ChkKubetu;  // distinguish case, width and kana (kubetu = distinction)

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
