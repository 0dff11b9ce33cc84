#pragma once

#include <QDialog>

#include <array>
#include <functional>

class PhraseTable;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The registration window: for each of the nine phrases a button name and an insert text, on two
// tabs. Confirming (Kakutei, Enter) copies all eighteen fields into the table and has the
// palette's phrase buttons captioned at once; cancelling (Torikesi, Esc, the close box) leaves the
// table as it was. Both end the window (it deletes itself on close), so every opening after the
// first creates it afresh, filled from the table of that moment. Modal while shown.
class frmTeikei : public QDialog {
    Q_OBJECT
public:
    // captionPhraseButtons has the palette show the table's button names.
    frmTeikei(PhraseTable& table, std::function<void()> captionPhraseButtons, QWidget* parent);

    // Each slot's fields take the table's button name and insert text; the window is neither
    // shown nor hidden.
    void FillTeikeiFields();

    QTabWidget* SSTab1;                   // one page of fields per phrase
    std::array<QGroupBox*, 10> Frame;     // Frame[1] to Frame[9]; Frame[0] is null
    std::array<QLineEdit*, 10> BName;     // BName_1 to BName_9; BName[0] is null
    std::array<QLineEdit*, 10> InputName; // InputName_1 to InputName_9; InputName[0] is null
    QPushButton* Torikesi;                // 取り消し: close without keeping the changes
    QPushButton* Kakutei;                 // 確定: keep the phrases

private:
    void Kakutei_Click();
    void Torikesi_Click();

    PhraseTable& table_;
    std::function<void()> captionPhraseButtons_;
};
