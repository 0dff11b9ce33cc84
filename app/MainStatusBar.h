#pragma once

#include <QStatusBar>
#include <memory>

class Clock;
class QLabel;
class QTimer;

// The main window's status bar: four panels — the document's path (taking all the width the
// others leave), the character count, and the date and time, which the bar keeps current itself
// from the clock it is given. Any mouse event on the bar sets the path panel's tooltip to its
// text.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // The panels; their numbers are also their object names, "Panels(1)" on. The later ones stand
    // where they read best: the unsaved-changes marker beside the path, the encoding beside the
    // character count.
    enum class Panel {
        Path = 1,
        CharacterCount = 2,
        Date = 3,
        Time = 4,
        Encoding = 5,
        Modified = 6
    };

    MainStatusBar(std::shared_ptr<Clock> clock, QWidget* parent = nullptr);

    QString panelText(Panel panel) const;
    void setPanelText(Panel panel, const QString& text);
    QString panelToolTip(Panel panel) const;
    void setPanelToolTip(Panel panel, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int PanelCount = 6;
    QLabel* label(Panel panel) const { return labels_[int(panel) - 1]; }
    void showClock();

    std::shared_ptr<Clock> clock_;
    QLabel* labels_[PanelCount];
    QTimer* tick_;
};
