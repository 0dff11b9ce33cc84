#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Sizes and places are given in twips: 1440 to the logical inch, so 15 to a device-independent
// pixel at 96 dpi. Qt scales device-independent pixels to the screen itself.
constexpr int TwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

constexpr int PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

constexpr QSize TwipsSize(int width, int height) {
    return QSize(Twips(width), Twips(height));
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}
