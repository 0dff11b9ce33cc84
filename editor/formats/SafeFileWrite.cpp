#include "editor/formats/SafeFileWrite.h"

#include "editor/formats/FileAttributes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TemporaryNameTries = 64;
// Enough of the file's name to recognise a temporary file left by a crash, short enough that the
// temporary name stays within the longest name a folder takes.
constexpr int KeptNameCharacters = 64;

// A hidden name beside the target: "." + the start of its name + a random part + ".tmp".
QString temporaryPath(const QString& folder, const QString& name) {
    QString kept = name.left(KeptNameCharacters);
    if (!kept.isEmpty() && kept.back().isHighSurrogate()) {
        kept.chop(1);
    }
    const quint64 random = QRandomGenerator::global()->generate64();
    return folder + QLatin1String("/.") + kept + u'.' + QString::number(random, 36) +
           QLatin1String(".tmp");
}

// The file a save goes to: a symbolic link is kept and the file it points to replaced.
QString finalPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return info.absoluteFilePath();
    }
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

bool writeAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO; // no progress and no reason given
            return false;
        }
        // A short write goes on: the next one tells why it stopped (a full disk, usually).
        data += written;
        left -= written;
    }
    return true;
}

// A folder's fsync is refused with EINVAL on file systems that have nothing to sync for it; the
// rename is then as durable as that file system makes it.
int syncFolder(const QString& folder) {
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = ::fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

FileWriteResult SafeFileWrite(const QString& path, const QByteArray& bytes,
                              ReadOnlyFiles readOnly) {
    FileWriteResult result;
    result.path = finalPath(path);
    const QFileInfo info(result.path);
    result.folder = info.absolutePath();
    const QByteArray target = QFile::encodeName(result.path);
    const auto fail = [&result](FileWriteStep step, int error) {
        result.failedStep = step;
        result.error = error;
        return result;
    };

    struct stat status {};
    result.replacing = ::stat(target.constData(), &status) == 0;
    std::optional<FileAttributes> replaced;
    if (result.replacing) {
        if (S_ISDIR(status.st_mode)) {
            return fail(FileWriteStep::CheckTarget, EISDIR);
        }
        if (!S_ISREG(status.st_mode)) {
            return fail(FileWriteStep::CheckTarget, EINVAL);
        }
        if (::access(target.constData(), W_OK) != 0) {
            return fail(FileWriteStep::CheckTarget, errno);
        }
        if (readOnly == ReadOnlyFiles::NoWritePermission &&
            (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return fail(FileWriteStep::CheckTarget, EACCES);
        }
        replaced = FileAttributes{status.st_mode & 07777, status.st_uid, status.st_gid};
    }

    // Private until it has the replaced file's permission bits; a new file gets the usual ones.
    const mode_t createMode = replaced ? 0600 : 0666;
    QByteArray temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < TemporaryNameTries && descriptor < 0; ++attempt) {
        temporary = QFile::encodeName(temporaryPath(result.folder, info.fileName()));
        descriptor =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        return fail(FileWriteStep::CreateTemporary, errno);
    }
    const auto discard = [&](FileWriteStep step, int error, bool open) {
        if (open) {
            ::close(descriptor);
        }
        ::unlink(temporary.constData());
        return fail(step, error);
    };

    if (!writeAll(descriptor, bytes)) {
        return discard(FileWriteStep::Write, errno, true);
    }
    if (replaced && !ApplyFileAttributes(descriptor, *replaced)) {
        return discard(FileWriteStep::Attributes, errno, true);
    }
    // fsync rather than fdatasync: the permission bits and owner must reach the disk as well.
    if (::fsync(descriptor) != 0) {
        return discard(FileWriteStep::Sync, errno, true);
    }
    // A failed close may be the first report of data that never reached the disk. The descriptor
    // is gone either way.
    if (::close(descriptor) != 0) {
        return discard(FileWriteStep::Close, errno, false);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        return discard(FileWriteStep::Rename, errno, false);
    }
    if (const int error = syncFolder(result.folder); error != 0) {
        return fail(FileWriteStep::SyncFolder, error);
    }
    return result;
}
