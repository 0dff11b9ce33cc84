#include "editor/PrintPlainText.h"
#include "tests/support/FakePrinterTarget.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

QFont baseFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(11.25);
    return font;
}

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("%1行目").arg(i));
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Every line of every page of a job, in order.
QStringList allLines(const FakePrinterTarget::Job& job) {
    QStringList lines;
    for (int page = 0; page < job.pages.size(); ++page) {
        lines += job.texts(page);
    }
    return lines;
}

// How many lines fill one page of this printer.
int linesPerPage(FakePrinterTarget& printer) {
    FakePrinterTarget probe(300, printer.PageSize());
    PrintPlainText(probe, numberedLines(500), baseFont());
    return probe.jobs().first().texts(0).size();
}

} // namespace

TEST(PrintPlainText, printsEachLineOfTheTextOnALineOfItsOwn) {
    FakePrinterTarget printer;
    const QString text = QStringLiteral("一行目\r\n\r\n  三行目 with\ttab\r\n");
    ASSERT_TRUE(PrintPlainText(printer, text, baseFont()));

    ASSERT_EQ(printer.jobs().size(), 1);
    const auto& job = printer.jobs().first();
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.font, baseFont());
    ASSERT_EQ(job.pages.size(), 1);
    EXPECT_EQ(job.texts(0), (QStringList{"一行目", "", "  三行目 with\ttab", ""}));
    const auto& lines = job.pages.first();
    EXPECT_EQ(lines.first().topLeft, QPointF(0, 0));
    for (int i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].topLeft.x(), 0);
        EXPECT_GT(lines[i].topLeft.y(), lines[i - 1].topLeft.y()) << "line " << i;
    }
}

class PrintPlainTextTabs : public testing::TestWithParam<int> {};

TEST_P(PrintPlainTextTabs, tabsStandAsInTheEditingAreaAtAnyResolution) {
    // A sheet of 6.5 inches' printable width at the printer's resolution.
    const int dpi = GetParam();
    FakePrinterTarget printer(dpi, QSizeF(6.5 * dpi, 9 * dpi));
    const QString line = QStringLiteral("Tab\tで\t区切った\t列");
    ASSERT_TRUE(PrintPlainText(printer, line, baseFont()));
    EXPECT_EQ(printer.jobs().first().texts(0), QStringList{line});
}

INSTANTIATE_TEST_SUITE_P(DotsPerInch, PrintPlainTextTabs, testing::Values(96, 300, 600, 1200),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "dpi";
                         });

struct WrapCase {
    const char* name;
    const char* line;
    bool keepsWords; // every printed piece holds whole words
};

class PrintPlainTextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(PrintPlainTextWrap, longLinesWrapAtThePrintableWidth) {
    const QSizeF page(600, 3000); // two inches wide at 300 dpi
    FakePrinterTarget printer(300, page);
    const QString line = QString::fromUtf8(GetParam().line);
    ASSERT_TRUE(PrintPlainText(printer, line + QStringLiteral("\r\n次"), baseFont()));

    const QStringList printed = printer.jobs().first().texts(0);
    ASSERT_GT(printed.size(), 2) << "the long line was not wrapped";
    EXPECT_EQ(printed.last(), QStringLiteral("次"));
    const QStringList pieces = printed.mid(0, printed.size() - 1);
    EXPECT_EQ(pieces.join(QString()), line);
    const QFontMetricsF metrics(baseFont(), printer.Device());
    for (const QString& piece : pieces) {
        // Blanks where a line breaks may hang over the edge; nothing else does.
        EXPECT_LE(metrics.horizontalAdvance(piece.trimmed()), page.width()) << piece.toStdString();
        if (GetParam().keepsWords) {
            EXPECT_TRUE(line.split(QLatin1Char(' ')).contains(piece.trimmed().split(' ').last()))
                << piece.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintPlainTextWrap,
    testing::Values(
        WrapCase{"JapaneseWithoutBlanks",
                 "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
                 "じめじめした所でニャーニャー泣いていた事だけは記憶している。",
                 false},
        WrapCase{"EnglishWords",
                 "the quick brown fox jumps over the lazy dog while the printer keeps every word "
                 "whole at the end of each line",
                 true},
        WrapCase{"OneWordLongerThanTheWidth",
                 "https://fumikko.example.jp/a/very/long/address/without/any/blank/in/it/at/all/"
                 "that/cannot/fit",
                 false}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

struct PageCase {
    const char* name;
    int fullPages;  // the text holds this many full pages
    int extraLines; // and these lines more
    int pages;
};

class PrintPlainTextPages : public testing::TestWithParam<PageCase> {};

TEST_P(PrintPlainTextPages, aNewPageBeginsWhenTheNextLineNoLongerFits) {
    FakePrinterTarget printer(300, QSizeF(2008, 600));
    const int perPage = linesPerPage(printer);
    ASSERT_GT(perPage, 1);
    const int count = GetParam().fullPages * perPage + GetParam().extraLines;
    ASSERT_TRUE(PrintPlainText(printer, numberedLines(count), baseFont()));

    const auto& job = printer.jobs().first();
    ASSERT_EQ(job.pages.size(), GetParam().pages);
    EXPECT_EQ(allLines(job), numberedLines(count).split(QStringLiteral("\r\n")));
    const qreal spacing = job.pages[0][1].topLeft.y() - job.pages[0][0].topLeft.y();
    for (const auto& page : job.pages) {
        EXPECT_EQ(page.first().topLeft.y(), 0);
        EXPECT_LE(page.last().topLeft.y() + spacing, printer.PageSize().height());
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintPlainTextPages,
                         testing::Values(PageCase{"OnePageExactly", 1, 0, 1},
                                         PageCase{"OneLineOverOnePage", 1, 1, 2},
                                         PageCase{"TwoPagesAndOneLine", 2, 1, 3},
                                         PageCase{"ThreePagesExactly", 3, 0, 3}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             return info.param.name;
                         });

TEST(PrintPlainText, aPageLowerThanOneLineStillTakesOneLineEach) {
    FakePrinterTarget printer(300, QSizeF(2008, 10));
    ASSERT_TRUE(PrintPlainText(printer, QStringLiteral("a\r\nb\r\nc"), baseFont()));
    const auto& job = printer.jobs().first();
    ASSERT_EQ(job.pages.size(), 3);
    EXPECT_EQ(job.texts(2), QStringList{"c"});
}

struct FailureCase {
    const char* name;
    FakePrinterTarget::Step step;
    bool jobStarted;
    bool aborted;
};

class PrintPlainTextFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PrintPlainTextFailure, aFailingStepStopsTheJobAndTheNextJobPrints) {
    FakePrinterTarget printer(300, QSizeF(2008, 600));
    const QString text = numberedLines(3 * linesPerPage(printer));
    printer.failNext(GetParam().step);
    EXPECT_FALSE(PrintPlainText(printer, text, baseFont()));

    ASSERT_EQ(printer.jobs().size(), GetParam().jobStarted ? 1 : 0);
    if (GetParam().jobStarted) {
        EXPECT_FALSE(printer.jobs().first().ended);
        EXPECT_EQ(printer.jobs().first().aborted, GetParam().aborted);
    }

    ASSERT_TRUE(PrintPlainText(printer, text, baseFont()));
    EXPECT_TRUE(printer.jobs().last().ended);
    EXPECT_EQ(printer.jobs().last().pages.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrintPlainTextFailure,
    testing::Values(FailureCase{"BeginDoc", FakePrinterTarget::Step::BeginDoc, false, false},
                    FailureCase{"PrintLine", FakePrinterTarget::Step::PrintLine, true, true},
                    FailureCase{"NewPage", FakePrinterTarget::Step::NewPage, true, true},
                    FailureCase{"EndDoc", FakePrinterTarget::Step::EndDoc, true, false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(PrintPlainText, aPrinterWithoutPrintableAreaPrintsNothing) {
    FakePrinterTarget printer(300, QSizeF());
    EXPECT_FALSE(PrintPlainText(printer, QStringLiteral("text"), baseFont()));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.jobs().first().aborted);
    EXPECT_TRUE(printer.jobs().first().texts(0).isEmpty());
}
