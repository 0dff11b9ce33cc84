#pragma once

class QWidget;

// Shows a window, or brings it forward as it is when it is already open, and gives it the focus.
void ShowInFront(QWidget* window);
