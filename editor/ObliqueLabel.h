#pragma once

#include <QLabel>

// A label whose italic font is drawn slanted in any case. Qt does not slant the Japanese glyphs
// of a font that has no italic face, so the label draws the upright face sheared about the
// baseline instead, as the system slants such fonts elsewhere.
class ObliqueLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
