#include "app/MainToolbar.h"

#include "editor/surface/Twips.h"

#include <QAction>
#include <QIcon>
#include <QLayout>

namespace {

// The entries hidden while the document is empty.
constexpr int OffWhenEmpty[] = {3, 5, 6, 7, 8, 10, 11, 12, 13, 16, 19, 21};

constexpr int GapTwips = 120;

} // namespace

MainToolbar::MainToolbar(QWidget* parent)
    : QToolBar(parent) {
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Buttons of 22 pixels fill the bar's 23 without clipping their images.
    setStyleSheet(QStringLiteral("QToolBar { border: 0; padding: 0 2px; spacing: 1px; }"
                                 "QToolButton { padding: 2px; margin: 0; }"));

    addButton("New", QStringLiteral("新規作成"), "new");
    addButton("Open", QStringLiteral("開く"), "open");
    addButton("Save", QStringLiteral("保存"), "save");
    addGap(GapTwips);
    addButton("Print", QStringLiteral("印刷"), "print");
    addGap(GapTwips);
    addButton("Cut", QStringLiteral("切り取り"), "cut");
    addButton("Copy", QStringLiteral("コピー"), "copy");
    addButton("Paste", QStringLiteral("貼り付け"), "paste");
    addGap(GapTwips);
    addButton("Left", QStringLiteral("左揃え"), "align_left");
    addButton("Center", QStringLiteral("中央揃え"), "align_center");
    addButton("Right", QStringLiteral("右揃え"), "align_right");
    entries_ << addSeparator();
    addButton("Font", QStringLiteral("フォント"), "font");
    addButton("Seach", QStringLiteral("検索 or 置換"), "search");
    entries_ << addSeparator();
    addButton("time", QStringLiteral("タイムスタンプ"), "time");
    addButton("moji_cv", QStringLiteral("文字変換"), "moji_cv");
    addButton("moji_ren", QStringLiteral("連続文字"), "moji_ren");
    addButton("sun", QStringLiteral("四則演算"), "sun");
    addGap(0);
}

void MainToolbar::addButton(const char* key, const QString& tooltip, const char* image) {
    QAction* action =
        addAction(QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(image))), QString());
    action->setObjectName(QLatin1String(key));
    action->setToolTip(tooltip);
    const QString keyText = QLatin1String(key);
    connect(action, &QAction::triggered, this, [this, keyText] { emit ButtonClick(keyText); });
    entries_ << action;
}

void MainToolbar::addGap(int twips) {
    auto* gap = new QWidget(this);
    gap->setFixedSize(Twips(twips), 1);
    entries_ << addWidget(gap);
}

void MainToolbar::setDocumentEmpty(bool empty) {
    for (int number : OffWhenEmpty) {
        entry(number)->setVisible(!empty);
    }
}

int MainToolbar::markerLeft() {
    layout()->activate();
    const QWidget* marker = widgetForAction(entry(EntryCount));
    return marker->geometry().left();
}
