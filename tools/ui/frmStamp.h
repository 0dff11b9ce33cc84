#pragma once

#include <QDialog>
#include <array>
#include <memory>

class Clock;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class RichTextBox;

// The stamp window: the kind of stamp (date, time, or both), a date format in List1 and a time
// format in List2, and a preview rendered from the clock at each pick. Confirming puts the preview
// in place of the editor's selection. Modeless. Confirming and cancelling only hide it, so the
// next opening finds everything as it was left; closing it by its frame destroys it.
class frmStamp : public QDialog {
    Q_OBJECT
public:
    frmStamp(RichTextBox* editor, std::shared_ptr<const Clock> clock, QWidget* parent);

    std::array<QRadioButton*, 3> Option1;
    QGroupBox* D_Frame;    // frames the date formats
    QListWidget* List1;    // the date formats
    QGroupBox* T_Frame;    // frames the time formats
    QListWidget* List2;    // the time formats
    QLabel* LblPre;        // preview of the stamp
    QPushButton* Command1; // 確定: insert the stamp
    QPushButton* Command2; // 取り消し: close without inserting

    // Esc cancels like Command2: the window hides and keeps its state.
    void reject() override;

private:
    void Option1_Click(int index);
    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void Command2_Click();

    int kind() const;
    // Renders the date and the time with the formats picked now and shows what the kind asks
    // for; `datePick` says which list was picked.
    void renderPreview(bool datePick);

    RichTextBox* editor_;
    std::shared_ptr<const Clock> clock_;
};
