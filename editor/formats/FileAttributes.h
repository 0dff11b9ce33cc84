#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// What a saved file must keep of the file it replaces: a save writes a new file beside the old one
// and renames it into place, so the new file would otherwise have the writer's defaults.
struct FileAttributes {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

// The permission bits, owner and group of the file at path; none when there is no such file.
std::optional<FileAttributes> ReadFileAttributes(const QString& path);
// Gives the open file the attributes: owner and group where the process may set them, then the
// permission bits (after the owner, which may clear set-id bits). False, with errno set, when the
// permission bits could not be set: the new file would be readable by more people than the old.
bool ApplyFileAttributes(int descriptor, const FileAttributes& attributes);
