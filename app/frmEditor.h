#pragma once

#include "app/MainMenu.h"
#include "editor/EditorServices.h"

#include <QMainWindow>
#include <QPointer>

class ColourSwatch;
class DocumentFiles;
class EditingCommands;
class MainStatusBar;
class MainToolbar;
class StringCalc;
class TateCommands;
class MojiCvtCommand;
class PhraseWindows;
class RecoverySnapshots;
class RichTextBox;
class frmAbout;
class frmKensaku;
class frmMojiLine;
class frmPrint;
class frmStamp;

// The main window: the editing area, toolbar, status bar, colour swatches and menus. It routes
// every menu entry, toolbar button and swatch click to its command, keeps the command states in
// step with the content, and runs the start-up and exit sequences.
class frmEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit frmEditor(EditorServices services, QWidget* parent = nullptr);
    ~frmEditor() override;

    RichTextBox* RitEditor; // the editing area
    MainToolbar* Toolbar1;
    MainStatusBar* StatusBar1;
    ColourSwatch* Picture1; // shows the background colour (haikei); a click changes it
    ColourSwatch* Picture2; // shows the text colour (moji); a click changes it
    std::unique_ptr<CommonDialog> CommonDialog1;
    MainMenu Menu;

    // The path of the document last opened or dropped; empty at start and after New.
    QString DocPath() const;
    // The directory of the settings file.
    QString PName;

    // Opens a document named on the command line, as Open does with the file chosen.
    void OpenFromCommandLine(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void Form_Load();
    void Form_Resize();
    void placeSwatches();
    void placeTopmost(bool topmost);
    void LoadPhraseTable();
    void SavePhraseTable();
    void leaveTopmost();

    void RitEditor_Change();
    void RitEditor_KeyDown(int keyCode, int shift);
    void RitEditor_OLEDragDrop(const QStringList& paths);
    void Toolbar1_ButtonClick(const QString& key);
    void Picture1_Click();
    void Picture2_Click();

    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuTatePrint_Click();
    void mnuEnd_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDeleteAll_Click();
    void mnuDeleteSelect_Click();
    void mnu_Search_Click();
    void mnuAllCatch_Click();
    void mnu_color_haikei_Click();
    void mnu_color_moji_Click();
    void mnuFont_Click();
    void mnu_Refre_Click();
    void mnu_dis_top_Click();
    void mnu_dis_tate_Click();
    void mnu_Stamp_Click();
    void mnu_Moji_Click();
    void mnuMoji_ren_Click();
    void mnu_Keisan_Click();
    void mnu_Tag_Click();
    void mnuAbout_Click();

    EditorServices services_;
    std::unique_ptr<PhraseWindows> phrases_;
    std::unique_ptr<EditingCommands> editing_;
    std::unique_ptr<DocumentFiles> files_;
    std::unique_ptr<RecoverySnapshots> recovery_;
    std::unique_ptr<TateCommands> tate_;
    // The one evaluator of the calculation command, made at its first use.
    std::unique_ptr<StringCalc> calc_;
    QWidget* client_;
    bool documentEmpty_ = false;
    QPointer<frmAbout> about_;
    QPointer<frmKensaku> kensaku_;
    QPointer<frmPrint> print_;
    QPointer<frmStamp> stamp_;
    QPointer<frmMojiLine> mojiLine_;
    MojiCvtCommand* mojiCvt_ = nullptr;
};
