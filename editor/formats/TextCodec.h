#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (windows-31j: Shift_JIS with the NEC and IBM extensions), the encoding of the
// plain-text document files (Part 1.4, kind 1).
//
// DecodeCp932: every byte sequence decodes; a byte or pair that is not valid code page 932 becomes
// U+FFFD, and so does a lead byte left alone at the end of the input. Line breaks are left as
// they are (see NormalizeLineBreaks).
QString DecodeCp932(const QByteArray& bytes);

// EncodeCp932: a character that code page 932 cannot hold is written as "?" and counted in
// *unrepresentable (when given): a surrogate pair (one character such as U+20BB7) writes one "?"
// and counts once; a lone surrogate counts as one character too.
QByteArray EncodeCp932(const QString& text, int* unrepresentable = nullptr);  // counts lost characters
