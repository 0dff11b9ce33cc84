#include "editor/ObliqueLabel.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// How far right the ink of the label's upper third stands from that of its lower third.
double lean(bool italic) {
    ObliqueLabel label(QStringLiteral("ふみっこ"));
    QFont font(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"));
    font.setPointSizeF(36);
    font.setItalic(italic);
    label.setFont(font);
    label.resize(260, 60);
    const QImage image = label.grab().toImage();

    int top = 0, bottom = 0;
    double topX = 0, bottomX = 0;
    int firstInk = image.height(), lastInk = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                firstInk = qMin(firstInk, y);
                lastInk = qMax(lastInk, y);
            }
        }
    }
    const int third = (lastInk - firstInk) / 3;
    for (int y = firstInk; y <= lastInk; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 100) {
                continue;
            }
            if (y < firstInk + third) {
                ++top;
                topX += x;
            } else if (y > lastInk - third) {
                ++bottom;
                bottomX += x;
            }
        }
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    return topX / qMax(top, 1) - bottomX / qMax(bottom, 1);
}

} // namespace

TEST(ObliqueLabel, anItalicFontLeansTheJapaneseGlyphs) {
    EXPECT_GT(lean(true) - lean(false), 3.0);
}
