#pragma once

#include "tools/TextSearch.h"

class RichTextBox;

// Find next over the editing area's own text: the 1-based position (line breaks counted as two
// units) of the first occurrence that begins at or after the 1-based start, or 0 when there is
// none, the same as search.Find(area.Text(), start). The text is read from the start on, in
// pieces that begin at a screen or two and grow as the search goes on, so an occurrence near the
// start costs next to nothing whatever the length of the document; one further on than the
// pieces reach costs what searching the whole text costs.
int FindInDocument(const RichTextBox& area, const TextSearch& search, int start);
