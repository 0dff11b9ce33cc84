#pragma once

#include <QByteArray>
#include <QString>

// The encodings a settings file may be in. The program writes code page 932 (windows-31j:
// Shift_JIS with the NEC and IBM extensions) and switches a file to UTF-8 with a byte order mark
// only when a value holds a character that code page 932 cannot hold, so nothing is lost. A file
// that a text editor saved as UTF-8 (with or without a byte order mark) or as UTF-16 with a byte
// order mark is read and written back in its own encoding.
enum class ProfileEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

struct DetectedProfileEncoding {
    ProfileEncoding encoding = ProfileEncoding::Cp932;
    qsizetype bomLength = 0; // bytes of the byte order mark at the start, 0 when there is none
};

// UTF-16 and UTF-8 are recognised by their byte order mark; a file without one is UTF-8 when all
// of it is valid UTF-8 and it holds at least one non-ASCII byte (Japanese text in code page 932 is
// never valid UTF-8), and code page 932 otherwise.
DetectedProfileEncoding DetectProfileEncoding(const QByteArray& bytes);

// Every byte sequence decodes. In code page 932 a byte that is no character, or a lead byte whose
// next byte does not complete it, becomes U+FFFD; an ASCII byte after a lead byte is not swallowed.
QString DecodeProfileText(ProfileEncoding encoding, const QByteArray& bytes);

// The bytes of text, with no byte order mark. False when the encoding cannot hold the text exactly
// (decoding *out would not give text back); *out then holds a lossy form.
bool EncodeProfileText(ProfileEncoding encoding, const QString& text, QByteArray* out);

QByteArray ProfileByteOrderMark(ProfileEncoding encoding);
