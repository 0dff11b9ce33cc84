#pragma once

#include <QLabel>

// A boxed label for a short text that may hold line breaks and long runs without spaces: lines
// break at word boundaries where they can and anywhere where a word is wider than the box, so
// nothing is cut off at the right edge. The text is shown as it stands, never as markup.
class PreviewLabel : public QLabel {
    Q_OBJECT
public:
    explicit PreviewLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
