#pragma once

#include "app/RecoveryStore.h"

#include <QObject>
#include <QTimer>
#include <functional>

class DocumentFiles;
class MainStatusBar;
class MessageBox;
class QWidget;
class RichTextBox;

// Unsaved work while the program runs: the status bar's marker of unsaved changes, and a recovery
// snapshot of the document and the phrase table written a short while after the content stops
// changing (and when a phrase is registered), so that a crash, a kill or a power cut loses
// nothing. At start-up it offers back the snapshot a run that did not end in order left behind.
class RecoverySnapshots : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window;
        RichTextBox* area;
        MainStatusBar* statusBar;
        MessageBox* messages;
        DocumentFiles* files;
        PhraseTable* phrases;
        // Shows the phrase table again after it was put back from a snapshot.
        std::function<void()> phrasesRestored;
    };

    // folder: the recovery folder; empty turns snapshots off (the marker stays).
    RecoverySnapshots(const QString& folder, const Parts& parts, QObject* parent = nullptr);

    // Asks whether to take back the newest snapshot of a run that did not end in order, if any.
    void offerRestore();
    // A phrase was registered: the table is now unsaved work too.
    void phrasesRegistered();
    // The user chose to end the program: nothing of this run is to be offered back.
    void orderlyExit();

private:
    void contentChanged();
    void takeSnapshot();
    void written(const QString& failure);
    void showMarker();

    Parts parts_;
    RecoveryStore store_;
    bool enabled_ = false;
    QTimer quiet_;
    bool phrasesChanged_ = false;
    QString failure_;
    QString restoredFrom_;
};
