#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (windows-31j: Shift_JIS with the NEC and IBM extensions), the encoding of the
// plain-text document files. The mapping is ICU's windows-31j converter, read once into lookup
// tables; the conversion loops, with their ASCII fast paths and their handling of bad input, are
// our own. Line breaks pass through unchanged both ways: turning CR LF, lone CR and lone LF into
// line breaks on reading, and writing CR LF, is the caller's part.

// Every byte sequence decodes, whatever it holds. A byte that is not code page 932 (0x80, 0xA0,
// 0xFD to 0xFF), a lead byte followed by a byte that does not complete a character, and a lead byte
// left alone at the end of the input each become U+FFFD. When the byte after a lead byte is ASCII
// it is not swallowed: it decodes on its own, so a stray lead byte never eats a line break.
QString DecodeCp932(const QByteArray& bytes);

// A character that code page 932 cannot hold is written as "?" and counted in *unrepresentable
// (when given): a character outside the BMP (a surrogate pair, such as U+20BB7 or an emoji) writes
// one "?" and counts once, and so does a lone surrogate. The characters that strict Shift_JIS reads
// from the bytes where code page 932 reads others (U+301C WAVE DASH for 0x8160, U+2212 MINUS SIGN
// for 0x817C, U+2016, U+00A2, U+00A3, U+00AC, U+00A5 for 0x5C and U+203E for 0x7E) are written as
// those bytes and are not counted.
QByteArray EncodeCp932(const QString& text,
                       int* unrepresentable = nullptr); // counts lost characters
