#include "app/MainStatusBar.h"

#include "editor/surface/Twips.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

// Minimum widths of the panels; panel 1 stretches over the rest.
constexpr int PanelTwips[] = {2000, 1400, 1050, 650};

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , clock_(new QTimer(this)) {
    setObjectName(QStringLiteral("StatusBar1"));
    setMouseTracking(true);
    installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panels(%1)").arg(i + 1));
        label->setMinimumWidth(Twips(PanelTwips[i]));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        panels_[i] = label;
        addPermanentWidget(label, i == 0 ? 1 : 0);
    }
    panel(2)->setText(QStringLiteral("文字数: 0"));
    panel(3)->setAlignment(Qt::AlignCenter);
    panel(4)->setAlignment(Qt::AlignCenter);

    showClock();
    connect(clock_, &QTimer::timeout, this, &MainStatusBar::showClock);
    clock_->start(1000);
}

QString MainStatusBar::panelText(int number) const {
    return panel(number)->text();
}

void MainStatusBar::setPanelText(int number, const QString& text) {
    panel(number)->setText(text);
}

QString MainStatusBar::panelToolTip(int number) const {
    return panel(number)->toolTip();
}

void MainStatusBar::setPanelToolTip(int number, const QString& text) {
    panel(number)->setToolTip(text);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        panel(1)->setToolTip(panel(1)->text());
        break;
    default:
        break;
    }
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::showClock() {
    // The Japanese short date and time forms, whatever the machine's locale.
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = now.toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = now.toString(QStringLiteral("H:mm"));
    if (panel(3)->text() != date) {
        panel(3)->setText(date);
    }
    if (panel(4)->text() != time) {
        panel(4)->setText(time);
    }
}
