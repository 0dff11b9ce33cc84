#pragma once

#include <QString>

// Profile-file access by section and key over a settings file in the INI layout, code page 932
// with CR LF line ends (the rules of the layout are those of ProfileDocument). Each call reads the
// file afresh; nothing is cached.

// The value of key in section of the file at path, read whole: blanks at both ends and one pair of
// enclosing quotation marks removed. A missing or unreadable file, section or key gives "".
QString ReadProfileString(const QString& path, const QString& section, const QString& key);

// Writes one entry: an existing entry of the key is replaced where it stands, a missing key is
// added at the end of its section, a missing section at the end of the file, a missing file is
// created; every other line stays byte for byte. A value that reading would change (blanks at an
// end, enclosing quotation marks) is written in double quotation marks, so it reads back as
// written. The file is replaced at once through a temporary file and a rename. Returns false, with
// the reason in *error when given, when the file could not be written (read-only file or folder,
// full disk, a file that exists but cannot be read); the file is then left as it was.
bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error = nullptr);
