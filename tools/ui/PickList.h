#pragma once

#include <QListWidget>

// A list to pick one entry from. Focus alone puts the cursor on the first entry without picking
// it; the first Down or Up then picks the entry under the cursor instead of moving past it.
class PickList : public QListWidget {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
