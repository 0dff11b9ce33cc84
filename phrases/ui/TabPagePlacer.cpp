#include "phrases/ui/TabPagePlacer.h"

#include <QEvent>
#include <QTabWidget>

TabPagePlacer::TabPagePlacer(QTabWidget* tabs)
    : QObject(tabs)
    , tabs_(tabs) {}

void TabPagePlacer::place(QWidget* control, const QRect& inTabControl) {
    placed_.append({control, inTabControl});
    control->parentWidget()->installEventFilter(this);
    placeOne(placed_.last());
}

bool TabPagePlacer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        placeOnPage(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TabPagePlacer::placeOnPage(const QWidget* page) {
    for (const Placed& placed : placed_) {
        if (placed.control && placed.control->parentWidget() == page) {
            placeOne(placed);
        }
    }
}

void TabPagePlacer::placeOne(const Placed& placed) {
    const QPoint pageOrigin = placed.control->parentWidget()->mapTo(tabs_, QPoint(0, 0));
    placed.control->setGeometry(placed.inTabControl.translated(-pageOrigin));
}
