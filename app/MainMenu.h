#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu tree: captions, access keys, shortcuts, order and separators. Each entry
// is a QAction whose objectName is the entry's name, so a command is found by its menu name.
class MainMenu {
public:
    explicit MainMenu(QMenuBar* bar);

    // The commands that act on the document's text, disabled while the document is empty.
    QList<QAction*> needingText() const;

    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* mnuPrint;
    QAction* mnuTatePrint; // 縦書きで印刷
    QAction* mnuEnd;

    QMenu* mnuEdit;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QMenu* mnuDelete;
    QAction* mnuDeleteAll;
    QAction* mnuDeleteSelect;
    QAction* mnu_Search;
    QAction* mnuAllCatch;

    QMenu* mnuSho;
    QMenu* mnu_color;
    QAction* mnu_color_haikei;
    QAction* mnu_color_moji;
    QAction* mnuFont;

    QMenu* mnu_dis;
    QAction* mnu_Refre;
    QAction* mnu_dis_top;
    QAction* mnu_dis_tate; // 縦書きプレビュー

    QMenu* mnuTool;
    QAction* mnu_Stamp;
    QAction* mnu_Moji;
    QAction* mnuMoji_ren;
    QAction* mnu_Keisan;
    QAction* mnu_Tag;

    QMenu* mnuHelp;
    QAction* mnuAbout;
};
