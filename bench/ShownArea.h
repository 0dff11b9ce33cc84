#pragma once

#include "editor/surface/RichTextBox.h"

// One editing area of the main window's size, shown, kept for the whole benchmark program.
inline RichTextBox& ShownArea() {
    static RichTextBox* area = [] {
        auto* box = new RichTextBox;
        box->resize(576, 420);
        box->show();
        return box;
    }();
    return *area;
}
