#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

// The main window's status bar: four panels numbered 1 to 4 — the document's path (taking all the
// width the others leave), the character count, and the date and time, which the bar keeps
// current itself. Any mouse event on the bar sets panel 1's tooltip to panel 1's text.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    QString panelText(int number) const;
    void setPanelText(int number, const QString& text);
    QString panelToolTip(int number) const;
    void setPanelToolTip(int number, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panel(int number) const { return panels_[number - 1]; }
    void showClock();

    QLabel* panels_[4];
    QTimer* clock_;
};
