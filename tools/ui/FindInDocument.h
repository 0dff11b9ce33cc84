#pragma once

#include "tools/TextSearch.h"

class RichTextBox;

// Find next over the editing area's own text: the 1-based position (line breaks counted as two
// units) of the first occurrence that begins at or after the 1-based start, or 0 when there is
// none, the same as search.Find(area.Text(), start). The text is read from the start on, a few
// lines at a time in pieces that grow as the search goes on, so the cost follows the distance to
// the occurrence and not the length of the document.
int FindInDocument(const RichTextBox& area, const TextSearch& search, int start);
