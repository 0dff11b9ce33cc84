#pragma once

#include "app/InstanceLock.h"
#include "editor/formats/DocumentCopy.h"
#include "editor/formats/TextEncoding.h"
#include "phrases/PhraseTable.h"

#include <QObject>
#include <QThreadPool>
#include <memory>
#include <optional>

// What a recovery snapshot holds: the document as RTF, so its formatting survives, the path and
// text encoding it had, the caret, and the phrase table.
struct RecoverySnapshot {
    QByteArray rtf;
    QString docPath;
    TextEncoding encoding;
    int caret = 0;
    PhraseTable phrases;
};

// The recovery folder: one subfolder per running program, guarded by a lock file beside it, so two
// running copies never take each other's snapshots. A snapshot is written whole on a worker thread
// (a temporary file renamed into place), so neither a full disk nor a slow one holds up editing; a
// failure is reported, and the next snapshot tries again. A subfolder whose lock is stale (its
// program ended without removing it: a crash, a kill, a power cut) is one to offer back.
class RecoveryStore : public QObject {
    Q_OBJECT
public:
    // folder: where the subfolders go; empty turns snapshots off.
    explicit RecoveryStore(const QString& folder, QObject* parent = nullptr);
    ~RecoveryStore() override;

    // Takes this program's own subfolder and lock; false (snapshots off) when the folder cannot be
    // made. Nothing is read.
    bool open();

    // The newest snapshot left by a program no longer running, claimed so that no other copy
    // offers it too; subfolders left without a snapshot are removed on the way. None when there
    // is nothing to offer.
    std::optional<QString> claimNewestStale();
    // Writes a snapshot file whole (a temporary file renamed into place); empty, or the reason it
    // failed.
    static QString writeFile(const QString& file, const RecoverySnapshot& snapshot);
    // Reads a snapshot file; none when it is damaged (cut, not ours, not RTF).
    static std::optional<RecoverySnapshot> read(const QString& file);
    // A claimed snapshot the user did not take back (or that could not be read): renamed aside in
    // the recovery folder, never deleted, so a wrong click loses nothing.
    // Gives the folder it went to.
    QString keepAside(const QString& file);
    // A claimed snapshot whose content is now this program's own: removed.
    void discard(const QString& file);

    // Writes this program's snapshot of the copied document; the RTF is written from the copy and
    // the file saved on the worker, in order.
    void write(const RecoverySnapshot& snapshot, const DocumentCopy& document);
    // Removes this program's snapshot, after the writes before it (nothing is left to recover).
    void removeOwn();
    // Waits for the writes under way.
    void finishWrites();

    QString ownFile() const;

signals:
    // After each write on the worker: empty reason when it succeeded.
    void Written(const QString& failure);

private:
    void releaseClaim();

    QString folder_;
    QString ownFolder_;
    std::unique_ptr<InstanceLock> ownLock_;
    std::unique_ptr<InstanceLock> claimedLock_;
    QThreadPool writer_;
};
