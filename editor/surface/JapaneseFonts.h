#pragma once

// The font names the program uses are the usual Japanese desktop names; these substitutions draw
// them with the Japanese fonts installed here. Call once, after the application object exists.
void InstallJapaneseFontSubstitutions();
