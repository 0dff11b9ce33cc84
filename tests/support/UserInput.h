#pragma once

#include <QString>

class QListWidget;
class QObject;
class QWidget;

// A user's input as the tests hand it to the windows.

// Japanese arrives through the input method: first the reading being composed, then the text
// the user commits.
void TypeThroughInputMethod(QWidget* widget, const QString& reading, const QString& committed);
// Text the input method commits with no reading shown first.
void CommitThroughInputMethod(QWidget* widget, const QString& text);

// Activates the window and waits until the window system has made it the active one. (A tool
// window counts as active for QWindow while its owner is, so qWaitForWindowActive cannot tell
// the two apart.)
bool IsActivated(QWidget* window);

// A click on a row of a list, as a user picks it.
void ClickRow(QListWidget* list, int row);

// Triggers the command (menu entry or toolbar button) of that object name under the window, as a
// user would: only if it exists, is enabled and is shown. Otherwise the test fails, the command is
// not triggered, and false comes back.
bool TriggerCommand(const QObject* window, const char* name);
