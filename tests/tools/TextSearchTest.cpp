#include "tools/TextSearch.h"

#include "tools/CharConversion.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using Mode = TextSearch::Mode;

struct FindCase {
    const char* name;
    const char* document;
    const char* findText;
    int start;
    Mode mode;
    int expected;
};

class TextSearchFind : public testing::TestWithParam<FindCase> {};

} // namespace

TEST_P(TextSearchFind, givesTheOneBasedPositionOrZero) {
    const FindCase& c = GetParam();
    const TextSearch search(QString::fromUtf8(c.findText), c.mode);
    EXPECT_EQ(search.Find(QString::fromUtf8(c.document), c.start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchFind,
    testing::Values(
        FindCase{"abc_from_1_finds_the_first", "abcabc", "abc", 1, Mode::Exact, 1},
        FindCase{"abc_from_2_finds_the_second", "abcabc", "abc", 2, Mode::Exact, 4},
        FindCase{"occurrence_at_the_start_is_found", "abcabc", "abc", 4, Mode::Exact, 4},
        FindCase{"past_the_last_occurrence_finds_nothing", "abcabc", "abc", 5, Mode::Exact, 0},
        FindCase{"start_at_the_end_finds_nothing", "abc", "c", 4, Mode::Exact, 0},
        FindCase{"start_beyond_the_end_finds_nothing", "abc", "c", 9, Mode::Folded, 0},
        FindCase{"start_below_one_counts_as_one", "abc", "a", 0, Mode::Exact, 1},
        FindCase{"empty_document", "", "a", 1, Mode::Folded, 0},
        FindCase{"empty_find_text_exact", "abc", "", 1, Mode::Exact, 0},
        FindCase{"empty_find_text_folded", "abc", "", 1, Mode::Folded, 0},
        FindCase{"text_longer_than_the_rest", "abcab", "abc", 4, Mode::Folded, 0},
        FindCase{"line_breaks_count_two", "a\r\nb\r\nb", "b", 5, Mode::Exact, 7},
        FindCase{"find_text_across_a_line_break", "ab\r\ncd", "b\r\nc", 1, Mode::Folded, 2},
        FindCase{"abc_folded_finds_fullwidth_ABC", "xＡＢＣ", "abc", 1, Mode::Folded, 2},
        FindCase{"abc_exact_misses_fullwidth_ABC", "xＡＢＣ", "abc", 1, Mode::Exact, 0},
        FindCase{"abc_exact_misses_upper_case", "ABC", "abc", 1, Mode::Exact, 0},
        FindCase{"kana_folded_finds_halfwidth_katakana", "これはｶﾅです", "かな", 1, Mode::Folded,
                 4},
        FindCase{"kana_exact_misses_halfwidth_katakana", "これはｶﾅです", "かな", 1, Mode::Exact, 0},
        FindCase{"hiragana_folded_finds_katakana", "カタカナ", "かな", 1, Mode::Folded, 3},
        FindCase{"space_folded_finds_ideographic_space", "a　b", "a b", 1, Mode::Folded, 1},
        FindCase{"halfwidth_voiced_pair_misses_composed_letter", "データ", "ﾃﾞ", 1, Mode::Folded,
                 0},
        FindCase{"greek_final_sigma_folds_with_sigma", "ΟΔΟΣ", "οδος", 1, Mode::Folded, 1}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(TextSearch, findAllScansLeftToRightWithoutOverlaps) {
    const auto all = [](const char* document, const char* findText, Mode mode) {
        return TextSearch(QString::fromUtf8(findText), mode).FindAll(QString::fromUtf8(document));
    };
    EXPECT_EQ(all("aaaaa", "aa", Mode::Exact), (QList<int>{0, 2}));
    EXPECT_EQ(all("a a\r\na", "a", Mode::Exact), (QList<int>{0, 2, 5}));
    EXPECT_EQ(all("AbａＢab", "ab", Mode::Folded), (QList<int>{0, 2, 4}));
    EXPECT_EQ(all("AbａＢab", "ab", Mode::Exact), (QList<int>{4}));
    EXPECT_EQ(all("ﾃﾞｰﾀとデータ", "ﾃﾞ", Mode::Folded), (QList<int>{0}));
    EXPECT_EQ(all("abc", "", Mode::Folded), QList<int>());
    EXPECT_EQ(all("", "a", Mode::Folded), QList<int>());
    EXPECT_EQ(all("abc", "x", Mode::Exact), QList<int>());
}

// Folded find reads long documents piece by piece; whatever the length, the place of the find text
// and the start, it must agree with a search of the whole folded document.
TEST(TextSearch, foldedFindAgreesWithSearchingTheWholeFoldedDocument) {
    QRandomGenerator random(10);
    const QString alphabet = QStringLiteral("aＡｱアあb ");
    for (int round = 0; round < 40; ++round) {
        const qsizetype size = qsizetype(random.bounded(1, 200000));
        QString document(size, QLatin1Char('x'));
        // A few sparse characters from the alphabet, so occurrences are rare and lie anywhere.
        for (int i = 0; i < 12; ++i) {
            document[random.bounded(int(size))] = alphabet[random.bounded(int(alphabet.size()))];
        }
        QString findText;
        for (int i = random.bounded(1, 4); i > 0; --i) {
            findText += alphabet[random.bounded(int(alphabet.size()))];
        }
        const qsizetype at = random.bounded(int(size));
        document.replace(at, std::min(findText.size(), size - at), findText);
        document.truncate(size);
        const int start = random.bounded(1, int(size) + 2);

        const qsizetype reference =
            FoldForCompare(document).indexOf(FoldForCompare(findText), start - 1);
        EXPECT_EQ(TextSearch(findText, Mode::Folded).Find(document, start), int(reference + 1))
            << "size " << size << ", start " << start;
    }
}

TEST(TextSearch, foldedFindSeesAnOccurrenceStraddlingAPieceBoundary) {
    for (qsizetype before : {65534, 65535, 65536, 131071}) {
        const QString document = QString(before, QLatin1Char('x')) + QStringLiteral("ＡＢＣＤ");
        EXPECT_EQ(TextSearch(QStringLiteral("abcd"), Mode::Folded).Find(document, 1),
                  int(before + 1))
            << before;
    }
}
