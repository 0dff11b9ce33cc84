#pragma once

#include "editor/surface/Colour.h"

#include <QDialog>
#include <functional>
#include <memory>

class CommonDialog;
class MessageBox;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class RichTextBox;
class UpDown;

// The repeated-character window: a character (txtMoji), a number of rows (txtGyo) and of columns
// (txtRetu) with their spin controls, whether rows end with a line break (Check1), and a colour
// (the swatch Picture1, chosen in the window's own colour dialog). Each insert replaces the
// editor's selection with the block in one edit; the window stays open for more. Modal, without
// blocking its caller. Closing by Command2 or Esc hides it with its fields kept; closing it by its
// frame destroys it.
class frmMojiLine : public QDialog {
    Q_OBJECT
public:
    using DialogFactory = std::function<std::unique_ptr<CommonDialog>(QWidget* owner)>;

    // `textColour` tells the current text colour of the editor, which the selection colour goes
    // back to after each insert.
    frmMojiLine(RichTextBox* editor, std::function<Colour()> textColour,
                std::shared_ptr<MessageBox> messages, const DialogFactory& makeDialog,
                QWidget* parent);
    ~frmMojiLine() override;

    QLineEdit* txtMoji;    // the character to repeat (moji = character)
    QFrame* Picture1;      // the colour the block is inserted in; a click picks another
    QLineEdit* txtGyo;     // rows (gyo)
    UpDown* UpDown1;       // steps the rows
    QLineEdit* txtRetu;    // columns (retu)
    UpDown* UpDown2;       // steps the columns
    QCheckBox* Check1;     // 末尾を改行する: end the block with a line break
    QPushButton* Command1; // 挿入: insert the block
    QPushButton* Command2; // 閉じる: close
    std::unique_ptr<CommonDialog> CommonDialog1;

    // The colour of the swatch Picture1.
    Colour Picture1Colour() const { return picture1Colour_; }

    // Esc closes like Command2: the window hides and keeps its fields.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtGyo_Change();
    void txtRetu_Change();
    void Picture1_Click();
    void Command1_Click();
    void Command2_Click();

    void setPicture1Colour(Colour colour);

    RichTextBox* editor_;
    std::function<Colour()> textColour_;
    std::shared_ptr<MessageBox> messages_;
    Colour picture1Colour_ = 0x000000;
};
