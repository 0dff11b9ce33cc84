#pragma once

#include <QFont>
#include <QString>

// The proportional gothic of the editing area and of most windows.
extern const QString PGothic;

// A font by the name the program gives it, at a size in points.
QFont NamedFont(const QString& family, double points);

// The font names the program uses are the usual Japanese desktop names; these substitutions draw
// them with the Japanese fonts installed here. Call once, after the application object exists.
void InstallJapaneseFontSubstitutions();
