#include "app/MainStatusBar.h"

#include "app/StatusPanel.h"
#include "editor/surface/Twips.h"
#include "tools/Clock.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Natural widths of the panels, left to right; the path panel stretches over the rest. In a
// narrow window every panel gives way.
constexpr int PanelTwips[] = {2000, 1400, 1050, 650};

constexpr int ClockTickMs = 1000;

} // namespace

MainStatusBar::MainStatusBar(std::shared_ptr<Clock> clock, QWidget* parent)
    : QStatusBar(parent)
    , clock_(std::move(clock))
    , tick_(new QTimer(this)) {
    setObjectName(QStringLiteral("StatusBar1"));
    setMouseTracking(true);
    installEventFilter(this);
    for (int i = 0; i < PanelCount; ++i) {
        const bool path = i == 0;
        auto* panel =
            new StatusPanel(Twips(PanelTwips[i]),
                            path ? StatusPanel::Elide::Middle : StatusPanel::Elide::None, this);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
        labels_[i] = panel;
        addPermanentWidget(panel, path ? 1 : 0);
    }
    label(Panel::CharacterCount)->setText(QStringLiteral("文字数: 0"));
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
