#pragma once

#include <QObject>
#include <QString>
#include <functional>

// An application-wide event filter that resets the input method when a composition ends with
// nothing committed: the user cancelled it (Escape, or the reading deleted key by key).
//
// Qt 6.4's ibus input context clears the reading on screen at such a cancel but keeps it, and
// commits it at the next commit request: the next focus change, or the next Return in a one-line
// field. Resetting the input method right at the cancel drops what it kept. The reset is safe
// there: no composition is in progress at that moment, so it loses nothing the user typed, and a
// composition that commits text never causes one. The filter only watches; every event goes on
// to its widget unchanged.
class CancelledCompositionReset : public QObject {
public:
    // Resets the application's input method.
    explicit CancelledCompositionReset(QObject* parent = nullptr);
    // Calls reset instead, whenever a composition is cancelled.
    explicit CancelledCompositionReset(std::function<void()> reset, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> reset_;
    QString reading_; // the text being composed, empty when no composition is in progress
};
