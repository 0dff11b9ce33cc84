#include "app/MainStatusBar.h"

#include "app/StatusPanel.h"
#include "editor/surface/Twips.h"
#include "tools/Clock.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

struct PanelPlace {
    MainStatusBar::Panel panel;
    int twips; // its natural width
};

// The panels from left to right; the path panel stretches over what the others leave. In a
// narrow window every panel gives way.
constexpr PanelPlace LeftToRight[] = {
    {MainStatusBar::Panel::Path, 2000},           {MainStatusBar::Panel::Modified, 900},
    {MainStatusBar::Panel::CharacterCount, 1400}, {MainStatusBar::Panel::Encoding, 1500},
    {MainStatusBar::Panel::Date, 1050},           {MainStatusBar::Panel::Time, 650},
};

constexpr int ClockTickMs = 1000;

} // namespace

MainStatusBar::MainStatusBar(std::shared_ptr<Clock> clock, QWidget* parent)
    : QStatusBar(parent)
    , clock_(std::move(clock))
    , tick_(new QTimer(this)) {
    setObjectName(QStringLiteral("StatusBar1"));
    setMouseTracking(true);
    installEventFilter(this);
    for (const PanelPlace& place : LeftToRight) {
        const bool path = place.panel == Panel::Path;
        auto* panel = new StatusPanel(
            Twips(place.twips), path ? StatusPanel::Elide::Middle : StatusPanel::Elide::None, this);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(int(place.panel)));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
        labels_[int(place.panel) - 1] = panel;
        addPermanentWidget(panel, path ? 1 : 0);
    }
    label(Panel::CharacterCount)->setText(QStringLiteral("文字数: 0"));
    label(Panel::Modified)->setAlignment(Qt::AlignCenter);
    label(Panel::Encoding)->setAlignment(Qt::AlignCenter);
    label(Panel::Date)->setAlignment(Qt::AlignCenter);
    label(Panel::Time)->setAlignment(Qt::AlignCenter);

    showClock();
    connect(tick_, &QTimer::timeout, this, &MainStatusBar::showClock);
    tick_->start(ClockTickMs);
}

QString MainStatusBar::panelText(Panel panel) const {
    return label(panel)->text();
}

void MainStatusBar::setPanelText(Panel panel, const QString& text) {
    label(panel)->setText(text);
}

QString MainStatusBar::panelToolTip(Panel panel) const {
    return label(panel)->toolTip();
}

void MainStatusBar::setPanelToolTip(Panel panel, const QString& text) {
    label(panel)->setToolTip(text);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        label(Panel::Path)->setToolTip(label(Panel::Path)->text());
        break;
    default:
        break;
    }
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::showClock() {
    // The Japanese short date and time forms, whatever the machine's locale.
    const QString date = clock_->today().toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = clock_->now().toString(QStringLiteral("H:mm"));
    if (label(Panel::Date)->text() != date) {
        label(Panel::Date)->setText(date);
    }
    if (label(Panel::Time)->text() != time) {
        label(Panel::Time)->setText(time);
    }
}
