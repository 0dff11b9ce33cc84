#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The largest file the editing area takes in: its text is held several times over while it is
// decoded and laid out, so a larger one could not be edited on the machines the program runs on.
constexpr qint64 LargestDocumentBytes = qint64(1) << 30;

// The bytes of a document file, or none with *reason saying why in words for the user. Only a
// regular file is read: a folder, a device (which may never end), a pipe or a socket is refused
// before anything is opened, and so is a file larger than LargestDocumentBytes. A file too large
// for the memory the program can get is refused with its size when the buffer cannot be had.
std::optional<QByteArray> ReadDocumentBytes(const QString& path, QString* reason);

// Gives the memory of a large file's first `count` bytes back to the system while the rest is
// still in use: they must not be read again (they would read as zeros). Smaller files, whose
// bytes share memory pages with other data, keep theirs.
void ReleaseReadBytes(QByteArray& bytes, qsizetype count);

// "12,345,678 バイト" with the digits grouped.
QString ByteCountText(qint64 bytes);
// The reason given when a file of this size could not be held in memory.
QString OutOfMemoryText(qint64 bytes);
