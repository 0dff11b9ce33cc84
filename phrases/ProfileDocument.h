#pragma once

#include "phrases/ProfileEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A settings file in the INI layout, held in memory as its lines, so that values can be read and
// written by section and key while every line that is not written stays byte for byte as it was.
//
// The layout:
// - A line whose first non-blank character is "[" opens a section; its name is what follows, up
//   to the first "]" (or the end of the line), without blanks at either end. Lines before the first
//   section belong to none.
// - A line whose first non-blank character is ";" is a comment.
// - Any other line that holds "=" is an entry: the key is the text before the first "=", without
//   blanks at either end; the value is the rest, without blanks at either end and without one pair
//   of enclosing double or single quotation marks. Values are read whole, whatever their length.
// - Other lines (blank lines, text without "=") are kept and otherwise ignored.
// - Blanks are spaces and tabs. Lines end in CR LF, LF or CR.
// - Section and key names are compared after decoding, ignoring letter case for Latin letters
//   only, so two Japanese names never match because their bytes differ only in case bits.
// - When a section or key occurs twice, the first one counts, for reading and for writing.
class ProfileDocument {
public:
    enum class LoadResult { Loaded, Missing, Failed };

    // The largest file read; a larger one is refused rather than read in part and overwritten.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads the file at path. A file that does not exist gives Missing and an empty document;
    // one that exists but cannot be read (or is larger than MaxFileSize) gives Failed, with the
    // reason in *error.
    static LoadResult load(const QString& path, ProfileDocument* into, QString* error = nullptr);

    static ProfileDocument fromBytes(const QByteArray& bytes);

    // The value of key in section; nullopt when the section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Writes one entry. An existing entry of the key (the first one in the first section of that
    // name) is replaced, where it stands, by key "=" value with no blanks around "=" and the line
    // end it had; a missing key is added as a new line after the last non-blank line of the
    // section; a missing section is added, with the entry, at the end of the file. The value is
    // put in double quotation marks when reading would otherwise change it: when it begins or
    // ends with a blank, or begins and ends with the same quotation mark. A line break in the value
    // is written as a space. New lines end in CR LF.
    void setValue(const QString& section, const QString& key, const QString& value);

    // The file's bytes: in the encoding it was read in (code page 932 for a new file), with its
    // byte order mark if it had one. When a code page 932 file gets a value that code page 932
    // cannot hold, the whole file is written as UTF-8 with a byte order mark instead, so that no
    // character is lost; the lines not written keep their text.
    QByteArray toBytes() const;

    // Writes toBytes() to path through SafeFileWrite, so a failure never leaves a half-written
    // file. A file whose permissions allow nobody to write is read-only and is not replaced, even
    // for a user whose rights would let the rename through. False, with the reason in *error, on
    // failure. True when the new file is in place; if the disk did not confirm it, *warning says
    // so.
    bool save(const QString& path, QString* error = nullptr, QString* warning = nullptr) const;

    ProfileEncoding encoding() const { return encoding_; }

private:
    struct Line {
        QString text;         // decoded, without its line end
        QString end;          // "\r\n", "\n", "\r" or "" (only the last line)
        QByteArray raw;       // the bytes read, line end included; used while the line is unchanged
        bool changed = false; // written by setValue, so encoded afresh
    };

    qsizetype sectionStart(const QString& section) const; // index of its header line, or -1
    qsizetype sectionEnd(qsizetype headerIndex) const;    // index after its last line
    qsizetype findEntry(qsizetype headerIndex, const QString& key) const;
    void insertLine(qsizetype index, const QString& text);

    QList<Line> lines_;
    ProfileEncoding encoding_ = ProfileEncoding::Cp932;
    bool byteOrderMark_ = false;
};
