#pragma once

class QTextDocument;

// Whether any of the document's text looks other than the base: a text colour other than black, a
// font or size other than the document's default, bold, italic, underline or strike-out, or a
// paragraph aligned other than left, indented or spaced. Plain text files keep none of it. Stops at
// the first such character, so a formatted document answers at once; an unformatted one is read
// through.
bool CarriesFormatting(const QTextDocument& document);
