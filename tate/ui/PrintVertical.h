#pragma once

#include "tate/VerticalOptions.h"

class PrinterTarget;
class VerticalLayout;

// The paper of the printer as vertical layout sees it, in points: the printable area the printer
// target gives and the margins it keeps around it; A4 when the printer gives no page.
VerticalPageSetup PrinterPageSetup(PrinterTarget& printer);

// Manuscript paper lies on its side: the printer's paper turned to landscape for that layout.
VerticalPageSetup SheetFor(const VerticalPageSetup& setup, VerticalStyle style);

// Prints every page of the layout, one printed page each. A failing step stops the job there and
// drops it. True when the whole job reached the printer.
bool PrintVertical(PrinterTarget& printer, VerticalLayout& layout);
