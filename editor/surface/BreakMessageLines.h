#pragma once

#include <QString>

#include <functional>

// How wide a piece of text shows, in the unit of the width it is held to.
using TextWidth = std::function<int(const QString& text)>;

// A message laid out in lines no wider than maxWidth, joined by LF. The message's own line ends
// (CR LF, CR or LF) stay. A line too wide breaks at the last point that fits where a reader
// expects one: after 、 or 。 (or ，．！？) or at a space between phrases. A line with no such
// point, such as a long path, is cut at the width, but never before a closing mark, after an
// opening one or inside a surrogate pair.
QString BreakMessageLines(const QString& message, int maxWidth, const TextWidth& width);
