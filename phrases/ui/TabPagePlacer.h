#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QTabWidget;
class QWidget;

// Keeps the controls of a tab control's pages at places given in the coordinates of the tab
// control itself, tab strip included, whatever height the tab strip takes in the current style:
// each page's controls are placed again whenever the page moves, resizes or is shown.
class TabPagePlacer : public QObject {
    Q_OBJECT
public:
    explicit TabPagePlacer(QTabWidget* tabs);

    // control is a child of one of the pages of the tab control.
    void place(QWidget* control, const QRect& inTabControl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect inTabControl;
    };

    void placeOnPage(const QWidget* page);
    void placeOne(const Placed& placed);

    QTabWidget* tabs_;
    QList<Placed> placed_;
};
