#pragma once

#include "editor/surface/RichTextBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

// One editing area of the main window's size, shown, kept for the whole benchmark program. It is
// exposed before it is handed out: until then a repaint draws nothing.
inline RichTextBox& ShownArea() {
    static RichTextBox* area = [] {
        auto* box = new RichTextBox;
        box->resize(576, 420);
        box->show();
        const QDeadlineTimer deadline(5000);
        while (!box->windowHandle()->isExposed() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return box;
    }();
    return *area;
}
