/*
 * Shapes single characters through VerticalShaper in both directions and compares the glyphs with
 * the font's plain character map. Vertical shaping must pick a different glyph for punctuation,
 * long marks and small kana, and must keep the same glyph for kanji. Down the column each glyph
 * must advance one em in y and nothing in x. Both font families run the same table, and the test
 * is skipped when a family cannot be found.
 */
#include "tate/VerticalShaper.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

QRawFont japaneseFont(const QString& family) {
    QFont font(family);
    // A pixel size of 40 makes one em 40 pixels, which the advance check below relies on.
    font.setPixelSize(40);
    return QRawFont::fromFont(font, QFontDatabase::Japanese);
}

} // namespace

// The vertical forms come from the font's own tables through HarfBuzz: a glyph other than the one
// the character maps to horizontally. Kanji keep their glyph.
TEST(VerticalShaper, punctuationAndSmallKanaTakeTheFontsVerticalFormsAndKanjiDoNot) {
    for (const QString& family :
         {QStringLiteral("IPAMincho"), QStringLiteral("Noto Sans CJK JP")}) {
        const QRawFont font = japaneseFont(family);
        // Comparing the first three letters of the family name catches font matching that quietly
        // substituted another family. GTEST_SKIP leaves the whole test, so a missing first family
        // also skips the second.
        if (!font.isValid() || !font.familyName().startsWith(family.left(3))) {
            GTEST_SKIP() << family.toStdString() << " is not installed";
        }
        VerticalShaper shaper;
        const struct {
            QString text;
            bool vertical;
        } rows[] = {
            {QStringLiteral("、"), true},  {QStringLiteral("。"), true},
            {QStringLiteral("「"), true},  {QStringLiteral("」"), true},
            {QStringLiteral("『"), true},  {QStringLiteral("』"), true},
            {QStringLiteral("（"), true},  {QStringLiteral("）"), true},
            {QStringLiteral("ー"), true},  {QStringLiteral("～"), true},
            {QStringLiteral("…"), true},   {QStringLiteral("ぁ"), true},
            {QStringLiteral("ッ"), true},  {QStringLiteral("漢"), false},
            {QStringLiteral("字"), false},
        };
        for (const auto& row : rows) {
            // The plain character-map lookup without shaping; this is the baseline glyph that the
            // across result must equal.
            const QList<quint32> horizontal = font.glyphIndexesForString(row.text);
            const auto across =
                shaper.shape(font, row.text, VerticalShaper::Direction::LeftToRight);
            const auto down = shaper.shape(font, row.text, VerticalShaper::Direction::TopToBottom);
            const std::string name = (family + QLatin1Char(' ') + row.text).toStdString();
            // Each row is a single character and must give exactly one glyph every way. ASSERT
            // stops the test before indexing [0] on an empty result.
            ASSERT_EQ(horizontal.size(), 1) << name;
            ASSERT_EQ(across.size(), 1) << name;
            ASSERT_EQ(down.size(), 1) << name;
            // Glyph 0 is the font's missing-glyph index, so a zero here means the character is
            // absent from the font.
            ASSERT_NE(horizontal[0], 0u) << name << " is missing from the font";
            EXPECT_EQ(across[0].index, horizontal[0]) << name;
            EXPECT_EQ(down[0].index != horizontal[0], row.vertical) << name;
            // Down the column the pen moves by one em and not across.
            EXPECT_NEAR(down[0].advance.y(), 40, 1) << name;
            // An exact zero: any sideways pen movement in vertical shaping fails.
            EXPECT_EQ(down[0].advance.x(), 0) << name;
        }
    }
}
