/*
 * Turns text in a QRawFont into HarfBuzz glyphs for vertical or horizontal drawing. fontFor builds
 * one HarfBuzz font per face key and keeps it in fonts_ until the shaper is destroyed. That font
 * reads its tables lazily through referenceTable, from a heap copy of the QRawFont that the face
 * owns and deletes. shape reuses the single buffer_ on every call, so calls must not overlap. It
 * converts HarfBuzz's font units back to the raw font's pixels, with y flipped.
 */
#include "tate/VerticalShaper.h"

#include <hb-ot.h>
#include <hb.h>

namespace {

// HarfBuzz asks for tables by a four-byte tag, which is spelled back into the four-character name
// fontTable expects. The returned copy goes to the blob, whose destroy callback frees it. An empty
// table gives null, so HarfBuzz treats the table as absent.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
    if (tag == 0) {
        return nullptr; // the whole file is never asked of a face built from tables
    }
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(userData)->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()),
                          HB_MEMORY_MODE_READONLY, bytes,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

// Family, style name, weight and style, but not the pixel size: faces that differ only in size
// share one HarfBuzz font, because shape applies the pixel size itself.
QString faceKey(const QRawFont& font) {
    return font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') +
           QString::number(font.weight()) + QLatin1Char('|') + QString::number(font.style());
}

} // namespace

VerticalShaper::VerticalShaper()
    : buffer_(hb_buffer_create()) {}

VerticalShaper::~VerticalShaper() {
    for (auto& [key, font] : fonts_) {
        hb_font_destroy(font);
    }
    hb_buffer_destroy(buffer_);
}

hb_font_t* VerticalShaper::fontFor(const QRawFont& font) {
    const QString key = faceKey(font);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    hb_face_t* face = hb_face_create_for_tables(referenceTable, new QRawFont(font), [](void* data) {
        delete static_cast<QRawFont*>(data);
    });
    // The font holds its own reference to the face, so the local reference is dropped at once.
    hb_font_t* shaped = hb_font_create(face);
    hb_face_destroy(face);
    hb_ot_font_set_funcs(shaped);
    const int unitsPerEm = static_cast<int>(hb_face_get_upem(hb_font_get_face(shaped)));
    // The scale equals units per em, so positions come back in font units. With 1000 upem and a 20
    // px font, an advance of 1000 becomes 20 px in shape.
    hb_font_set_scale(shaped, unitsPerEm, unitsPerEm);
    fonts_.emplace(key, shaped);
    return shaped;
}

QList<VerticalShaper::Glyph> VerticalShaper::shape(const QRawFont& font, QStringView text,
                                                   Direction direction) {
    QList<Glyph> glyphs;
    if (!font.isValid() || text.isEmpty()) {
        return glyphs;
    }
    hb_font_t* shaped = fontFor(font);
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer_, direction == Direction::TopToBottom ? HB_DIRECTION_TTB
                                                                         : HB_DIRECTION_LTR);
    // Script and language are fixed, so every run is shaped as Japanese Han, whatever characters
    // it holds.
    hb_buffer_set_script(buffer_, HB_SCRIPT_HAN);
    hb_buffer_set_language(buffer_, hb_language_from_string("ja", -1));
    hb_shape(shaped, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
    const qreal scale = font.pixelSize() / qreal(hb_face_get_upem(hb_font_get_face(shaped)));
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz's y grows upwards.
        glyphs.append({info[i].codepoint,
                       QPointF(position[i].x_offset * scale, -position[i].y_offset * scale),
                       QPointF(position[i].x_advance * scale, -position[i].y_advance * scale)});
    }
    return glyphs;
}
