/*
 * Checks how NextUnit cuts text into the units that vertical setting places in cells. unitsOf
 * walks the text from the start, asking NextUnit for one unit at a time and stepping over each
 * unit's length. The table then compares each unit's length in UTF-16 units and its kind. Digits
 * and letters form sideways words, two short digits or !? pairs combine into one cell, and the
 * rest stands upright. A second test shows that the end argument bounds a unit.
 */
#include "tate/VerticalUnits.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct Expected {
    int length;
    UnitKind kind;
};

QList<Expected> unitsOf(const QString& text, bool combine) {
    QList<Expected> units;
    // The walk advances only by unit.length, so it ends only if NextUnit returns a length of at
    // least one.
    for (int i = 0; i < text.size();) {
        // Passing the text's size as the end makes the whole text a single run.
        const VerticalUnit unit = NextUnit(text, i, int(text.size()), combine);
        units.append({unit.length, unit.kind});
        i += unit.length;
    }
    return units;
}

} // namespace

TEST(VerticalUnits, cutsTextIntoUprightSidewaysAndCombinedUnits) {
    // One-letter aliases keep the expected unit lists in the rows short.
    constexpr auto U = UnitKind::Upright;
    constexpr auto S = UnitKind::Sideways;
    constexpr auto C = UnitKind::Combined;
    constexpr auto T = UnitKind::Tab;
    const struct {
        const char* name;
        QString text;
        bool combine;
        QList<Expected> units;
    } rows[] = {
        {"12 stands upright in one cell", QStringLiteral("12月"), true, {{2, C}, {1, U}}},
        {"one digit too", QStringLiteral("第3回"), true, {{1, U}, {1, C}, {1, U}}},
        {"2026 is turned, not upright", QStringLiteral("2026年"), true, {{4, S}, {1, U}}},
        {"12 is turned with the option off", QStringLiteral("12月"), false, {{2, S}, {1, U}}},
        {"!? in one cell", QStringLiteral("本当!?"), true, {{1, U}, {1, U}, {2, C}}},
        {"!! in one cell", QStringLiteral("!!"), true, {{2, C}}},
        {"full-width ！？ in one cell", QStringLiteral("！？"), true, {{2, C}}},
        {"a single ! is turned", QStringLiteral("!"), true, {{1, S}}},
        {"words are turned, the space apart",
         QStringLiteral("Hello you"),
         true,
         {{5, S}, {1, S}, {3, S}}},
        {"letters and digits are one word", QStringLiteral("A4判"), true, {{2, S}, {1, U}}},
        {"a sound mark stays with its kana", QStringLiteral("か\u3099あ"), true, {{2, U}, {1, U}}},
        {"full-width letters stand upright",
         QStringLiteral("ＡＢ１２"),
         true,
         {{1, U}, {1, U}, {1, U}, {1, U}}},
        {"a character beyond 16 bits is one unit", QStringLiteral("𠮷野"), true, {{2, U}, {1, U}}},
        {"a tab is an empty cell", QStringLiteral("\tあ"), true, {{1, T}, {1, U}}},
    };
    for (const auto& row : rows) {
        // Lengths count UTF-16 units, so the kana followed by U+3099 and the surrogate pair for 𠮷
        // are each one unit of length 2.
        const QList<Expected> units = unitsOf(row.text, row.combine);
        // Checking the count first keeps the indexed comparisons below within both lists.
        ASSERT_EQ(units.size(), row.units.size()) << row.name;
        for (qsizetype i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i].length, row.units[i].length) << row.name << " unit " << i;
            EXPECT_EQ(units[i].kind, row.units[i].kind) << row.name << " unit " << i;
        }
    }
}

TEST(VerticalUnits, aUnitNeverCrossesTheEndOfItsRun) {
    const QString text = QStringLiteral("2026");
    // Four digits would make one sideways unit of 4, as in the 2026年 row. With the run ending at
    // 2, the unit stops there instead.
    const VerticalUnit unit = NextUnit(text, 0, 2, true);
    EXPECT_EQ(unit.length, 2);
}
