#include "app/MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* addSubmenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* addEntry(QMenu* menu, const char* name, const QString& caption,
                  const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) {
    mnuFile = addMenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    mnuNew = addEntry(mnuFile, "mnuNew", QStringLiteral("新規作成(&N)"),
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpen = addEntry(mnuFile, "mnuOpen", QStringLiteral("開く(&O)"),
                       QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave = addEntry(mnuFile, "mnuSave", QStringLiteral("名前を付けて保存(&S)"),
                       QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuPrint =
        addEntry(mnuFile, "mnuPrint", QStringLiteral("印刷"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuTatePrint = addEntry(mnuFile, "mnuTatePrint", QStringLiteral("縦書きで印刷..."),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    addSeparator(mnuFile, "mnuKubun");
    mnuEnd =
        addEntry(mnuFile, "mnuEnd", QStringLiteral("ふみっこの終了(&X)"), QKeySequence(Qt::Key_F4));

    mnuEdit = addMenu(bar, "mnuEdit", QStringLiteral("編集(&E)"));
    mnuCut = addEntry(mnuEdit, "mnuCut", QStringLiteral("切り取り(&T)"));
    mnuCopy = addEntry(mnuEdit, "mnuCopy", QStringLiteral("コピー(&C)"));
    mnuPaste = addEntry(mnuEdit, "mnuPaste", QStringLiteral("貼り付け(&P)"));
    mnuDelete = addSubmenu(mnuEdit, "mnuDelete", QStringLiteral("削除(&D)"));
    mnuDeleteAll = addEntry(mnuDelete, "mnuDeleteAll", QStringLiteral("全て(&D)"));
    mnuDeleteSelect = addEntry(mnuDelete, "mnuDeleteSelect", QStringLiteral("選択範囲"));
    addSeparator(mnuEdit, "mnuBar");
    mnu_Search = addEntry(mnuEdit, "mnu_Search", QStringLiteral("検索と置換"),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuAllCatch = addEntry(mnuEdit, "mnuAllCatch", QStringLiteral("全て選択(&A)"));

    mnuSho = addMenu(bar, "mnuSho", QStringLiteral("書式(&O)"));
    mnu_color = addSubmenu(mnuSho, "mnu_color", QStringLiteral("色"));
    mnu_color_haikei = addEntry(mnu_color, "mnu_color_haikei", QStringLiteral("背景色"));
    mnu_color_moji = addEntry(mnu_color, "mnu_color_moji", QStringLiteral("文字色"));
    mnuFont = addEntry(mnuSho, "mnuFont", QStringLiteral("フォント"));

    mnu_dis = addMenu(bar, "mnu_dis", QStringLiteral("表示(&V)"));
    mnu_Refre = addEntry(mnu_dis, "mnu_Refre", QStringLiteral("画面リフレッシュ"));
    mnu_dis_top = addEntry(mnu_dis, "mnu_dis_top", QStringLiteral("常に手前に表示"));
    mnu_dis_top->setCheckable(true);
    mnu_dis_top->setChecked(true);
    mnu_dis_tate = addEntry(mnu_dis, "mnu_dis_tate", QStringLiteral("縦書きプレビュー"));

    mnuTool = addMenu(bar, "mnuTool", QStringLiteral("ツール(&T)"));
    mnu_Stamp =
        addEntry(mnuTool, "mnu_Stamp", QStringLiteral("タイムスタンプ"), QKeySequence(Qt::Key_F5));
    mnu_Moji = addEntry(mnuTool, "mnu_Moji", QStringLiteral("文字変換"), QKeySequence(Qt::Key_F6));
    mnuMoji_ren =
        addEntry(mnuTool, "mnuMoji_ren", QStringLiteral("連続文字"), QKeySequence(Qt::Key_F7));
    mnu_Keisan =
        addEntry(mnuTool, "mnu_Keisan", QStringLiteral("四則演算"), QKeySequence(Qt::Key_F8));
    mnu_Tag =
        addEntry(mnuTool, "mnu_Tag", QStringLiteral("タグ・定形文"), QKeySequence(Qt::Key_F9));

    mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("ヘルプ(&H)"));
    mnuAbout = addEntry(mnuHelp, "mnuAbout", QStringLiteral("バージョン情報(&V)"),
                        QKeySequence(Qt::Key_F1));
}

QList<QAction*> MainMenu::needingText() const {
    return {mnuSave,    mnuPrint,    mnuTatePrint, mnuCut,    mnuCopy,
            mnu_Search, mnuAllCatch, mnu_Moji,     mnu_Keisan};
}
