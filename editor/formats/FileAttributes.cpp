#include "editor/formats/FileAttributes.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileAttributes> ReadFileAttributes(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return FileAttributes{status.st_mode & 07777, status.st_uid, status.st_gid};
}

bool ApplyFileAttributes(int descriptor, const FileAttributes& attributes) {
    if (::fchown(descriptor, attributes.owner, attributes.group) != 0 &&
        ::fchown(descriptor, uid_t(-1), attributes.group) != 0) {
        // A user who may not give the file away keeps it as their own: no failure of the save.
    }
    return ::fchmod(descriptor, attributes.mode) == 0;
}
