#pragma once

#include "editor/surface/RichTextBox.h"

#include <QString>
#include <QStringList>

class CommonDialog;
class MainStatusBar;
class MessageBox;
class QWidget;

// The File menu's document commands: New, Open, Save As, and the opening of a file dropped on the
// editing area. The kind of a file is decided by its name alone: a name whose last three
// characters are "rtf", in any case, is RTF; every other name is plain text, read in the encoding
// it came in and written in the one chosen on saving (the document's own to begin with).
class DocumentFiles {
public:
    DocumentFiles(QWidget* window, RichTextBox* area, MainStatusBar* statusBar,
                  CommonDialog& dialog, MessageBox& messages);

    static const QString Filter;
    static RichTextBox::FileKind KindOf(const QString& path);

    void New();
    void Open();
    void SaveAs();
    void Drop(const QStringList& paths);
    // The file named on the command line; unsaved work (restored at start-up) is not replaced
    // unless the user lets it go.
    void OpenNamed(const QString& path);
    // Reads the file into the editing area; on success it becomes the document's path and the
    // name Save As proposes.
    bool LoadDocument(const QString& path);
    // The document came back from a recovery snapshot: it takes the path it had (empty: never
    // opened), for panel 1 and for Save As to propose.
    void Restored(const QString& path);
    // A question whose Yes would lose the document's unsaved changes: asked as it stands when
    // there are none; otherwise with "変更が保存されていません。" in front and No the default.
    bool AskLosingChanges(const QString& prompt, const QString& title);
    // The path of the document last opened or dropped; empty at start and after New.
    const QString& docPath() const { return docPath_; }

private:
    bool confirmTextSave();
    bool mayDiscardChanges();
    void showEncoding();
    void showBusy(const QString& text);
    void showIdle(const QString& panelText);

    QWidget* window_;
    RichTextBox* area_;
    MainStatusBar* statusBar_;
    CommonDialog& dialog_;
    MessageBox& messages_;
    QString docPath_;
};
