#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the program stores, compares and passes it: 0x00BBGGRR, red in the low byte.
using Colour = quint32;

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);
