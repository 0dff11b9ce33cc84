#pragma once

#include <QByteArray>
#include <QString>

// The steps of a safe write, in the order they run.
enum class FileWriteStep {
    None,            // every step succeeded
    CheckTarget,     // the file to replace is read-only or not a regular file
    CreateTemporary, // the new file beside it could not be made
    Write,           // the bytes
    Attributes,      // the permission bits of the file it replaces
    Sync,            // the new file's content to the disk
    Close,
    Rename,     // the new file in place of the old one
    SyncFolder, // the folder's record of the rename to the disk: the file is saved already
};

// What came of a safe write: the step that failed, with the error number the system gave.
struct FileWriteResult {
    FileWriteStep failedStep = FileWriteStep::None;
    int error = 0;
    QString path;           // the file written (for a symbolic link, the file it points to)
    QString folder;         // the folder it is in, where the temporary file was made
    bool replacing = false; // a file stood there before: it is untouched unless saved()

    // The new content is in place.
    bool saved() const {
        return failedStep == FileWriteStep::None || failedStep == FileWriteStep::SyncFolder;
    }
    // ... and the disk reported it written, the folder's record included.
    bool confirmed() const { return failedStep == FileWriteStep::None; }
};

// Which existing files are not replaced as read-only.
enum class ReadOnlyFiles {
    NotWritable,       // those the process may not write
    NoWritePermission, // those too whose permission bits allow nobody to write (even for root)
};

// Replaces the file at path by bytes so that the file is either the old one or the whole new one,
// whatever fails, a crash or a power cut included: a temporary file made beside it (so the rename
// stays on one disk) takes every byte, the replaced file's permission bits, owner and group, and
// is synced to the disk before it is renamed over path; the folder is synced after the rename.
// On any failure before the rename the old file is untouched and the temporary file removed.
FileWriteResult SafeFileWrite(const QString& path, const QByteArray& bytes,
                              ReadOnlyFiles readOnly = ReadOnlyFiles::NotWritable);
