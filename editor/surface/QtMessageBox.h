#pragma once

#include "editor/surface/MessageBox.h"

// Message boxes on Qt's own: the buttons' captions come from Qt's Japanese translation.
class QtMessageBox : public MessageBox {
public:
    Answer Show(QWidget* owner, const QString& prompt, Kind kind, const QString& title) override;
};
