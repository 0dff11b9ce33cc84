#include "tools/ui/FindInDocument.h"
#include "editor/surface/RichTextBox.h"

#include <QRandomGenerator>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Lines of random length, some empty and some longer than the first piece read, made of the
// letters of the find texts in their folded variants, so occurrences fall everywhere: at line
// starts and ends, across line breaks and across the edges of the pieces; long enough that a
// search from the top goes on past the last piece into the whole text.
QString generatedDocument() {
    const QStringList words{QStringLiteral("ふみ"), QStringLiteral("フミ"), QStringLiteral("ﾌﾐ"),
                            QStringLiteral("っこ"), QStringLiteral("ab"),   QStringLiteral("ＡＢ"),
                            QStringLiteral("x"),    QStringLiteral("\r\n")};
    QRandomGenerator random(7);
    QString text;
    while (text.size() < 100'000) {
        const qsizetype pick = random.bounded(int(words.size()));
        // Now and then a long stretch without breaks, a line longer than a piece read and often
        // longer than the area holds in one block, so that it holds the line in pieces.
        const int repeat = random.bounded(200) == 0 ? 5000 : 1;
        for (int i = 0; i < repeat; ++i) {
            text += words[pick == words.size() - 1 && repeat > 1 ? 6 : pick];
        }
    }
    return text;
}

} // namespace

struct FindCase {
    const char* name;
    QString findText;
    TextSearch::Mode mode;
};

void PrintTo(const FindCase& row, std::ostream* out) {
    *out << row.name;
}

class FindInDocumentAgrees : public testing::TestWithParam<FindCase> {};

// Every start, from before the document to past its end, finds what searching the whole text
// finds: the same occurrence, or none.
TEST_P(FindInDocumentAgrees, withTheWholeTextSearchFromEveryStart) {
    RichTextBox area;
    area.setText(generatedDocument());
    ASSERT_GT(area.document()->blockCount(), area.Text().count(QStringLiteral("\r\n")) + 1);
    const QString text = area.Text();
    const TextSearch search(GetParam().findText, GetParam().mode);
    for (int start = -1; start <= text.size() + 2; start += start < 200 ? 1 : 101) {
        ASSERT_EQ(FindInDocument(area, search, start), search.Find(text, start)) << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FindTexts, FindInDocumentAgrees,
    testing::Values(
        FindCase{"foldedWord", QStringLiteral("ふみっこ"), TextSearch::Mode::Folded},
        FindCase{"exactHalfWidthKatakana", QStringLiteral("ﾌﾐっこ"), TextSearch::Mode::Exact},
        FindCase{"foldedLetters", QStringLiteral("AbＡ"), TextSearch::Mode::Folded},
        FindCase{"acrossALineBreak", QStringLiteral("x\r\nab"), TextSearch::Mode::Exact},
        FindCase{"aLineBreakAlone", QStringLiteral("\r\n\r\n"), TextSearch::Mode::Exact},
        FindCase{"longRun", QString(300, QLatin1Char('x')), TextSearch::Mode::Exact},
        FindCase{"nowhere", QStringLiteral("ないもの"), TextSearch::Mode::Folded},
        FindCase{"empty", QString(), TextSearch::Mode::Folded}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FindInDocument, anEmptyDocumentHoldsNothing) {
    RichTextBox area;
    EXPECT_EQ(FindInDocument(area, TextSearch(QStringLiteral("a"), TextSearch::Mode::Exact), 1), 0);
}
