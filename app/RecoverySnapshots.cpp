#include "app/RecoverySnapshots.h"

#include "app/DocumentFiles.h"
#include "app/MainStatusBar.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"

#include <QDir>
#include <QTextDocument>

namespace {

// How long the content must rest before a snapshot is taken, and how long a failed one waits
// before the next try when nothing changes meanwhile.
constexpr int QuietMs = 2000;
constexpr int RetryMs = 30000;

const QString Confirmation = QStringLiteral("確認");

} // namespace

RecoverySnapshots::RecoverySnapshots(const QString& folder, const Parts& parts, QObject* parent)
    : QObject(parent)
    , parts_(parts)
    , store_(folder) {
    enabled_ = store_.open();
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &RecoverySnapshots::takeSnapshot);
    connect(&store_, &RecoveryStore::Written, this, &RecoverySnapshots::written);
    connect(parts_.area, &RichTextBox::Change, this, &RecoverySnapshots::contentChanged);
    connect(parts_.area, &QPlainTextEdit::modificationChanged, this, [this] {
        showMarker();
        contentChanged();
    });
    showMarker();
}

void RecoverySnapshots::contentChanged() {
    if (enabled_) {
        quiet_.start(QuietMs);
    }
}

void RecoverySnapshots::phrasesRegistered() {
    phrasesChanged_ = true;
    if (enabled_) {
        quiet_.start(0);
    }
}

void RecoverySnapshots::takeSnapshot() {
    if (!parts_.area->document()->isModified() && !phrasesChanged_) {
        store_.removeOwn(); // everything is in files again
        return;
    }
    // Only the copy is taken here; turning it into RTF and writing the file happen on the worker.
    RecoverySnapshot snapshot;
    snapshot.docPath = parts_.files->docPath();
    snapshot.encoding = parts_.area->textEncoding();
    snapshot.caret = parts_.area->SelStart();
    snapshot.phrases = *parts_.phrases;
    store_.write(snapshot, DocumentCopy::Of(*parts_.area->document()));
}

void RecoverySnapshots::written(const QString& failure) {
    // Editing goes on whatever happened; a failure is told once, quietly, and tried again later.
    if (failure != failure_) {
        failure_ = failure;
        showMarker();
    }
    if (!failure.isEmpty() && !quiet_.isActive()) {
        quiet_.start(RetryMs);
    }
    if (failure.isEmpty() && !restoredFrom_.isEmpty()) {
        // The taken-back work is safe in this run's own snapshot now.
        store_.discard(restoredFrom_);
        restoredFrom_.clear();
    }
}

void RecoverySnapshots::showMarker() {
    using Panel = MainStatusBar::Panel;
    const bool changed = parts_.area->document()->isModified() || phrasesChanged_;
    QString marker;
    if (!failure_.isEmpty() && changed) {
        marker = QStringLiteral("変更あり（復元用の保存に失敗）");
    } else if (parts_.area->document()->isModified()) {
        marker = QStringLiteral("変更あり");
    }
    parts_.statusBar->setPanelText(Panel::Modified, marker);
    parts_.statusBar->setPanelToolTip(
        Panel::Modified,
        failure_.isEmpty()
            ? QString()
            : QStringLiteral("復元用のデータを保存できませんでした。\r\n%1").arg(failure_));
}

void RecoverySnapshots::offerRestore() {
    if (!enabled_) {
        return;
    }
    const std::optional<QString> file = store_.claimNewestStale();
    if (!file) {
        return;
    }
    if (!parts_.messages->Ask(
            parts_.window,
            QStringLiteral("前回、保存されずに終了した文書があります。復元しますか？"),
            Confirmation)) {
        store_.keepAside(*file);
        return;
    }
    const std::optional<RecoverySnapshot> snapshot = RecoveryStore::read(*file);
    if (!snapshot || !parts_.area->LoadRtf(snapshot->rtf)) {
        const QString aside = store_.keepAside(*file);
        parts_.messages->Tell(parts_.window,
                              QStringLiteral("前回の文書を復元できませんでした。\r\n"
                                             "復元用のデータは %1 に残してあります。")
                                  .arg(QDir::toNativeSeparators(aside)),
                              Confirmation);
        return;
    }
    parts_.area->setTextEncoding(snapshot->encoding);
    parts_.files->Restored(snapshot->docPath);
    parts_.area->setSelStart(snapshot->caret);
    *parts_.phrases = snapshot->phrases;
    parts_.phrasesRestored();
    phrasesChanged_ = snapshot->phrases != PhraseTable();
    // Still unsaved work: marked, and kept in this run's own snapshot from now on.
    parts_.area->document()->setModified(true);
    restoredFrom_ = *file;
    showMarker();
    takeSnapshot();
}

void RecoverySnapshots::orderlyExit() {
    quiet_.stop();
    enabled_ = false;
    store_.removeOwn();
    store_.finishWrites();
}
