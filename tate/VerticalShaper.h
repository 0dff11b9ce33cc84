#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <map>

struct hb_buffer_t;
struct hb_font_t;

// Shapes text with HarfBuzz on the font tables QRawFont hands over. Shaped top to bottom, HarfBuzz
// applies the font's vertical forms (the vert and vrt2 features) and vertical metrics; left to
// right it gives the ordinary forms. One HarfBuzz font is kept per face, whatever its size.
class VerticalShaper {
public:
    enum class Direction { TopToBottom, LeftToRight };

    // A shaped glyph in the raw font's pixels, y growing downwards: where to draw it from the pen
    // (its origin on the baseline) and how far the pen then moves.
    struct Glyph {
        quint32 index;
        QPointF offset;
        QPointF advance;
    };

    VerticalShaper();
    ~VerticalShaper();
    VerticalShaper(const VerticalShaper&) = delete;
    VerticalShaper& operator=(const VerticalShaper&) = delete;

    QList<Glyph> shape(const QRawFont& font, QStringView text, Direction direction);

private:
    hb_font_t* fontFor(const QRawFont& font);

    hb_buffer_t* buffer_;
    std::map<QString, hb_font_t*> fonts_;
};
