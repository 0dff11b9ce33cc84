#pragma once

#include "editor/surface/Colour.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The system's standard dialogs for opening, saving, colour, font and printer. One object serves
// one owner window for all five; its properties keep what their last use left. Each Show method
// shows its dialog modally and returns false when the user cancels, leaving the output
// properties as they were.
class CommonDialog {
public:
    // Flag bits of the dialogs.
    static constexpr int FileMustExist = 0x800; // open
    static constexpr int OverwritePrompt = 0x2; // save
    static constexpr int HideReadOnly = 0x4;    // save
    static constexpr int ScreenFonts = 0x1;     // font
    static constexpr int PrinterFonts = 0x2;    // font
    static constexpr int ApplyButton = 0x200;   // font
    static constexpr int PrintSetup = 0x40;     // printer
    static constexpr int ReturnDeviceContext = 0x100;
    static constexpr int CopiesByDriver = 0x40000;

    virtual ~CommonDialog() = default;

    QString DialogTitle;
    // Pairs of a description and its patterns, all joined by "|"; patterns of a pair by ";".
    QString Filter;
    int Flags = 0;
    QString FileName;
    Colour Color = 0;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    // Further choices the save dialog shows below the file type, each a caption and its items;
    // the dialog starts on each choice's Index and leaves the user's pick there.
    struct Choice {
        QString Caption;
        QStringList Items;
        int Index = 0;
    };
    QList<Choice> SaveChoices;
    // Called with the dialog's font properties set when Apply is pressed in the font dialog.
    std::function<void()> OnApply;

    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual bool ShowColor() = 0;
    virtual bool ShowFont() = 0;
    virtual bool ShowPrinter() = 0;
};
