#pragma once

#include "editor/surface/Colour.h"

#include <QWidget>

// A small box filled with one colour; a click on it raises Click.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    ColourSwatch(const QString& name, Colour colour, const QString& tooltip, QWidget* parent);

    Colour colour() const { return colour_; }
    void setColour(Colour colour);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Colour colour_;
};
