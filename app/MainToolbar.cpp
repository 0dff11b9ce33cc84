#include "app/MainToolbar.h"

#include "editor/surface/Twips.h"

#include <QAction>
#include <QIcon>
#include <QLayout>

namespace {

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

    // Entries marked WithText (and the gaps behind them) are hidden while the document is empty.
    addButton("New", QStringLiteral("新規作成"), "new", Shown::Always);
    addButton("Open", QStringLiteral("開く"), "open", Shown::Always);
    addButton("Save", QStringLiteral("保存"), "save", Shown::WithText);
    addGap(GapTwips, Shown::Always);
    addButton("Print", QStringLiteral("印刷"), "print", Shown::WithText);
    addGap(GapTwips, Shown::WithText);
    addButton("Cut", QStringLiteral("切り取り"), "cut", Shown::WithText);
    addButton("Copy", QStringLiteral("コピー"), "copy", Shown::WithText);
    addButton("Paste", QStringLiteral("貼り付け"), "paste", Shown::Always);
    addGap(GapTwips, Shown::WithText);
    addButton("Left", QStringLiteral("左揃え"), "align_left", Shown::WithText);
    addButton("Center", QStringLiteral("中央揃え"), "align_center", Shown::WithText);
    addButton("Right", QStringLiteral("右揃え"), "align_right", Shown::WithText);
    addEntry(addSeparator(), Shown::Always);
    addButton("Font", QStringLiteral("フォント"), "font", Shown::Always);
    addButton("Seach", QStringLiteral("検索 or 置換"), "search", Shown::WithText);
    addEntry(addSeparator(), Shown::Always);
    addButton("time", QStringLiteral("タイムスタンプ"), "time", Shown::Always);
    addButton("moji_cv", QStringLiteral("文字変換"), "moji_cv", Shown::WithText);
    addButton("moji_ren", QStringLiteral("連続文字"), "moji_ren", Shown::Always);
    addButton("sun", QStringLiteral("四則演算"), "sun", Shown::WithText);
    addGap(0, Shown::Always); // the marker: the colour swatches stand behind it
}

void MainToolbar::addButton(const char* key, const QString& tooltip, const char* image,
                            Shown shown) {
    QAction* action =
        addAction(QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(image))), QString());
    action->setObjectName(QLatin1String(key));
    action->setToolTip(tooltip);
    const QString keyText = QLatin1String(key);
    connect(action, &QAction::triggered, this, [this, keyText] { emit ButtonClick(keyText); });
    addEntry(action, shown);
}

void MainToolbar::addGap(int twips, Shown shown) {
    auto* gap = new QWidget(this);
    gap->setFixedSize(Twips(twips), 1);
    addEntry(addWidget(gap), shown);
}

void MainToolbar::addEntry(QAction* entry, Shown shown) {
    entries_ << entry;
    if (shown == Shown::WithText) {
        hiddenWhenEmpty_ << entry;
    }
}

void MainToolbar::setDocumentEmpty(bool empty) {
    for (QAction* entry : std::as_const(hiddenWhenEmpty_)) {
        entry->setVisible(!empty);
    }
}

int MainToolbar::markerLeft() {
    layout()->activate();
    const QWidget* marker = widgetForAction(entry(EntryCount));
    return marker->geometry().left();
}
