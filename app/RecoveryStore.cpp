#include "app/RecoveryStore.h"

#include "editor/formats/FileWriteMessage.h"
#include "editor/formats/Rtf.h"
#include "editor/formats/SafeFileWrite.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextDocument>

namespace {

const QString SnapshotName = QStringLiteral("snapshot.fumikko");
const QString LockSuffix = QStringLiteral(".lock");
const QString KeptPrefix = QStringLiteral("kept-");
constexpr quint32 Magic = 0x464D4B52; // "FMKR"
constexpr quint32 FormatVersion = 1;

QByteArray serialized(const RecoverySnapshot& snapshot) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << FormatVersion << snapshot.docPath << qint32(snapshot.encoding.charset)
        << snapshot.encoding.byteOrderMark << qint32(snapshot.encoding.lineBreak)
        << qint32(snapshot.caret);
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        out << snapshot.phrases.BName(slot) << snapshot.phrases.Linput(slot);
    }
    out << snapshot.rtf;
    return bytes;
}

std::unique_ptr<InstanceLock> lockFor(const QString& subfolder) {
    return std::make_unique<InstanceLock>(subfolder + LockSuffix);
}

} // namespace

RecoveryStore::RecoveryStore(const QString& folder, QObject* parent)
    : QObject(parent)
    , folder_(folder) {
    writer_.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore() {
    finishWrites();
    // The program ends in order: nothing of this run is offered back.
    if (!ownFolder_.isEmpty()) {
        QDir(ownFolder_).removeRecursively();
        ownLock_->release();
    }
}

bool RecoveryStore::open() {
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        return false;
    }
    const QString id = QStringLiteral("%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString subfolder = QDir(folder_).filePath(id);
    auto lock = lockFor(subfolder);
    if (!lock->tryLock() || !QDir().mkpath(subfolder)) {
        return false;
    }
    ownFolder_ = subfolder;
    ownLock_ = std::move(lock);
    return true;
}

QString RecoveryStore::ownFile() const {
    return ownFolder_.isEmpty() ? QString() : QDir(ownFolder_).filePath(SnapshotName);
}

std::optional<QString> RecoveryStore::claimNewestStale() {
    if (ownFolder_.isEmpty()) {
        return std::nullopt;
    }
    std::optional<QString> newest;
    QDateTime newestTime;
    const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString subfolder = entry.absoluteFilePath();
        if (subfolder == QFileInfo(ownFolder_).absoluteFilePath() ||
            entry.fileName().startsWith(KeptPrefix)) {
            continue;
        }
        // A running program holds its lock from before its subfolder exists to after it is
        // gone; a lock that can be taken means no owner.
        auto lock = lockFor(subfolder);
        if (!lock->tryLock()) {
            continue;
        }
        const QFileInfo snapshot(QDir(subfolder).filePath(SnapshotName));
        if (!snapshot.exists()) {
            QDir(subfolder).removeRecursively();
            lock->release();
            continue;
        }
        if (!newest || snapshot.lastModified() > newestTime) {
            newest = snapshot.absoluteFilePath();
            newestTime = snapshot.lastModified();
            // The one before stays, unclaimed, for a later start to offer.
            claimedLock_ = std::move(lock);
        }
    }
    return newest;
}

std::optional<RecoverySnapshot> RecoveryStore::read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QDataStream stream(&in);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    qint32 charset = 0;
    qint32 lineBreak = 0;
    qint32 caret = 0;
    RecoverySnapshot snapshot;
    stream >> magic >> version >> snapshot.docPath >> charset >> snapshot.encoding.byteOrderMark >>
        lineBreak >> caret;
    if (magic != Magic || version != FormatVersion) {
        return std::nullopt;
    }
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        QString name;
        QString text;
        stream >> name >> text;
        snapshot.phrases.setBName(slot, name);
        snapshot.phrases.setLinput(slot, text);
    }
    stream >> snapshot.rtf;
    if (stream.status() != QDataStream::Ok || charset < 0 || charset > 3 || lineBreak < 0 ||
        lineBreak > 2 || !snapshot.rtf.startsWith("{\\rtf")) {
        return std::nullopt;
    }
    snapshot.encoding.charset = TextEncoding::Charset(charset);
    snapshot.encoding.lineBreak = TextEncoding::LineBreak(lineBreak);
    snapshot.caret = std::max(0, int(caret));
    return snapshot;
}

QString RecoveryStore::keepAside(const QString& file) {
    const QString subfolder = QFileInfo(file).absolutePath();
    const QString aside = QDir(folder_).filePath(
        KeptPrefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
        QFileInfo(subfolder).fileName());
    const bool moved = QDir().rename(subfolder, aside);
    releaseClaim();
    return moved ? aside : subfolder;
}

void RecoveryStore::discard(const QString& file) {
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
    releaseClaim();
}

void RecoveryStore::releaseClaim() {
    if (claimedLock_) {
        claimedLock_->release();
        claimedLock_.reset();
    }
}

void RecoveryStore::write(const RecoverySnapshot& snapshot, const DocumentCopy& document) {
    if (ownFolder_.isEmpty()) {
        return;
    }
    writer_.start([this, snapshot, document, path = ownFile()] {
        QTextDocument rebuilt;
        document.fill(rebuilt);
        RecoverySnapshot whole = snapshot;
        whole.rtf = WriteRtf(rebuilt);
        const QString failure = writeFile(path, whole);
        QMetaObject::invokeMethod(
            this, [this, failure] { emit Written(failure); }, Qt::QueuedConnection);
    });
}

QString RecoveryStore::writeFile(const QString& file, const RecoverySnapshot& snapshot) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        return QStringLiteral("フォルダー %1 を作成できません。")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    }
    // A snapshot the disk did not confirm is still the newest copy there is: written.
    const FileWriteResult written = SafeFileWrite(file, serialized(snapshot));
    return written.saved() ? QString() : FileWriteMessage(written);
}

void RecoveryStore::removeOwn() {
    if (!ownFolder_.isEmpty()) {
        writer_.start([path = ownFile()] { QFile::remove(path); });
    }
}

void RecoveryStore::finishWrites() {
    writer_.waitForDone();
}
