#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class MessageBox;
class RichTextBox;
class QWidget;
class frmMojiCvt;

// The converter command: opens the converter window on the editor's selection, at most 30 units,
// and keeps track of the one window, which is made afresh after each close.
class MojiCvtCommand : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxLength = 30;

    // owner: the window the converter and the message belong to.
    MojiCvtCommand(RichTextBox* editor, std::shared_ptr<MessageBox> messages, QWidget* owner);

    // Creates the window without showing it, as the program does at start-up.
    void Load();
    // Refuses a selection longer than MaxLength with a message; otherwise fills the window's
    // labels with the selection and shows it, or brings it forward when it is already shown.
    void Run();

    // The window as it stands, or null after it was closed and before the next Load or Run.
    frmMojiCvt* window() const;

private:
    RichTextBox* editor_;
    std::shared_ptr<MessageBox> messages_;
    QWidget* owner_;
    QPointer<frmMojiCvt> window_;
};
