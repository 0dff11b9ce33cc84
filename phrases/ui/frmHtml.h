#pragma once

#include "editor/surface/Colour.h"

#include <QWidget>

#include <array>
#include <functional>

class PhraseTable;
class QPushButton;
class QTabWidget;
class RichTextBox;

// The tag and phrase palette: a small tool window with two tabs. The buttons of tab "HTML" put
// an HTML tag pair in blue in place of the editor's selection; those of tab "定形文" put the
// insert text of a fixed phrase there, in the formatting at the caret. The picture button below
// the tabs, shown only on tab "定形文", opens the registration window. Modeless; its buttons act on
// the editor's selection of the moment and leave the focus on the palette. Esc closes it like its
// close box.
class frmHtml : public QWidget {
    Q_OBJECT
public:
    // textColour gives the current text colour, which typing takes again after a tag;
    // openRegistration shows the registration window.
    frmHtml(RichTextBox* editor, std::function<Colour()> textColour, const PhraseTable& table,
            std::function<void()> openRegistration, QWidget* parent);

    // RButton(1) to RButton(9) show the button names of the table's slots 1 to 9.
    void CaptionPhraseButtons();

    QTabWidget* SSTab1;                   // the tag and phrase pages
    std::array<QPushButton*, 9> LButton;  // LButton(0) to LButton(8)
    std::array<QPushButton*, 10> RButton; // RButton(1) to RButton(9); RButton[0] is null
    QPushButton* Command1;                // 設定: opens the phrase registration window

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SSTab1_Click(int currentTab);
    void LButton_Click(int index);
    void RButton_Click(int index);
    void Command1_Click();

    RichTextBox* editor_;
    std::function<Colour()> textColour_;
    const PhraseTable& table_;
    std::function<void()> openRegistration_;
};
