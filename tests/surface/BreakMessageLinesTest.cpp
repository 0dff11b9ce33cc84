#include "editor/surface/BreakMessageLines.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Widths as a Japanese screen font shows them: a full-width character takes two columns, ASCII
// one. Counted by code point, so a surrogate pair is one character.
int columns(const QString& text) {
    int width = 0;
    for (char32_t c : text.toUcs4()) {
        width += c < 0x80 ? 1 : 2;
    }
    return width;
}

struct LineRow {
    const char* name;
    const char* message;
    int maxWidth;
    const char* lines;
};

const LineRow LineRows[] = {
    {"exactly_the_width_stays", "検索が終わりました。", 20, "検索が終わりました。"},
    {"crlf_lines_stay_as_lf", "一度に変換できるのは30文字までです。\r\n選択し直してください。", 40,
     "一度に変換できるのは30文字までです。\n選択し直してください。"},
    {"empty_lines_and_a_lone_cr_stay", "上\r\n\r\n下\r右", 20, "上\n\n下\n右"},
    {"clause_breaks_after_touten", "読み込みに失敗したため、文書は開かれていません。", 30,
     "読み込みに失敗したため、\n文書は開かれていません。"},
    {"sentences_break_after_kuten", "検索が終わりました。置換が終了しました。", 30,
     "検索が終わりました。\n置換が終了しました。"},
    {"rtf_reason_breaks_at_its_spaces",
     "RTF ファイルではありません（先頭が {\\rtf ではありません）。", 30,
     "RTF\nファイルではありません（先頭が\n{\\rtf ではありません）。"},
    {"path_then_phrase_breaks_at_the_space", "C:\\文書\\手紙.rtf を開けませんでした。", 30,
     "C:\\文書\\手紙.rtf\nを開けませんでした。"},
    {"long_path_is_cut_at_the_width", "/home/fumikko/documents/letters/2004/june.rtf", 20,
     "/home/fumikko/docume\nnts/letters/2004/jun\ne.rtf"},
    {"kuten_takes_the_character_before_it_along", "あいうえおかきくけこ。", 20,
     "あいうえおかきくけ\nこ。"},
    {"opening_bracket_goes_with_what_it_opens", "あいうえおかきくけ「こ」", 20,
     "あいうえおかきくけ\n「こ」"},
    {"surrogate_pairs_stay_whole", "𠮷𠮷𠮷𠮷", 5, "𠮷𠮷\n𠮷𠮷"},
    {"character_wider_than_the_limit_gets_its_own_line", "ああ", 1, "あ\nあ"},
    {"spaces_at_a_break_are_dropped", "abc   def　　ghi", 4, "abc\ndef\nghi"},
};

class BreakMessageLinesRow : public testing::TestWithParam<LineRow> {};

} // namespace

TEST_P(BreakMessageLinesRow, breaksWhereAReaderExpectsAndKeepsEveryLineInsideTheWidth) {
    const LineRow& row = GetParam();
    const QString broken = BreakMessageLines(QString::fromUtf8(row.message), row.maxWidth, columns);
    EXPECT_EQ(broken, QString::fromUtf8(row.lines));
    for (const QString& line : broken.split(u'\n')) {
        if (line.toUcs4().size() > 1) {
            EXPECT_LE(columns(line), row.maxWidth) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, BreakMessageLinesRow, testing::ValuesIn(LineRows),
                         [](const auto& info) { return std::string(info.param.name); });
