#pragma once
// The editing area's RTF codec: RTF document files, and RTF on the clipboard.
//
// ReadRtf replaces the content of `into` (one block per line, character formats for font family,
// point size, bold, italic, underline, strike-out and foreground colour, block alignment, indents
// and spacing; symbol-font characters as the characters the font draws; list labels) in one
// edit that clears its undo history, and returns true; or it returns false with a reason and leaves
// `into` untouched when the bytes are not RTF. Large files are read on a second thread. It never
// crashes, hangs or exhausts memory, whatever the bytes. Text with no font in the RTF (no \f and no
// \deff) carries no family, and text with no \fs no point size, so it shows in the document's base
// font. For the clipboard: ReadRtf into a scratch QTextDocument, then take its toPlainText().
//
// WriteRtf writes \rtf1\ansi\ansicpg932 with \deff0 = the base font "ＭＳ Ｐゴシック"
// (\fcharset128), Japanese text as code page 932 \'hh pairs and everything else that code page
// cannot hold as \uN? (\uc1), paragraphs with \li \ri \fi \sb \sa in twips. Sizes are written in
// half points, rounded to the nearest, halves down (the base 11.25 pt becomes \fs22, as rich-text
// editors commonly write it).
//
// What the document cannot hold is left out, and counted in RtfDropped: pictures, embedded
// objects, tables (their cells arrive as tab-separated lines), headers and footers, footnotes,
// and fields (their result stays as text).
#include <QByteArray>
#include <QString>

#include <functional>

class QTextDocument;

struct RtfDropped {
    int pictures = 0;
    int objects = 0;
    int tables = 0;
    int headersFooters = 0;
    int footnotes = 0;
    int fields = 0;
    bool any() const {
        return pictures || objects || tables || headersFooters || footnotes || fields;
    }
    bool operator==(const RtfDropped&) const = default;
};

bool ReadRtf(const QByteArray& rtf, QTextDocument& into,
             QString* error = nullptr); // false: not RTF / broken
// The same, also telling what was left out (set only when the read succeeds).
bool ReadRtf(const QByteArray& rtf, QTextDocument& into, RtfDropped* dropped, QString* error);
// Asked before each piece of text goes into the document, with the piece's characters and lines;
// false stops the read there.
using RtfAdmit = std::function<bool(qsizetype characters, qsizetype lines)>;
// The same, filling only what `admit` lets in: when it refuses a piece, the read stops, `into`
// holds what went in before, and the result is false with *error left as it was.
bool ReadRtf(const QByteArray& rtf, QTextDocument& into, RtfDropped* dropped, QString* error,
             const RtfAdmit& admit);
QByteArray WriteRtf(const QTextDocument& document);
