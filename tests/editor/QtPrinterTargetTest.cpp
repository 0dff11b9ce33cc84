#include "editor/QtPrinterTarget.h"
#include "editor/PrintPlainText.h"
#include "tests/support/PdfFile.h"

#include <QFileInfo>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextOption>
#include <gtest/gtest.h>

namespace {

QFont baseFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(11.25);
    return font;
}

std::shared_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("第%1行 日本語の文").arg(i));
    }
    return lines;
}

// Passes a job on to a real printer and counts the lines of its first page and its pages.
class CountingPrinter : public PrinterTarget {
public:
    explicit CountingPrinter(PrinterTarget& printer)
        : printer_(printer) {}

    int firstPageLines = 0;
    int pages = 0;

    bool IsValid() const override { return printer_.IsValid(); }
    bool Landscape() const override { return printer_.Landscape(); }
    void setLandscape(bool landscape) override { printer_.setLandscape(landscape); }
    bool BeginDoc(const QFont& font) override {
        pages = 1;
        return printer_.BeginDoc(font);
    }
    QPaintDevice* Device() override { return printer_.Device(); }
    QSizeF PageSize() const override { return printer_.PageSize(); }
    bool PrintLine(const QString& text, const QPointF& topLeft,
                   const QTextOption& option) override {
        firstPageLines += pages == 1;
        return printer_.PrintLine(text, topLeft, option);
    }
    QPainter* Painter() override { return printer_.Painter(); }
    bool NewPage() override {
        ++pages;
        return printer_.NewPage();
    }
    bool EndDoc() override { return printer_.EndDoc(); }
    void AbortDoc() override { printer_.AbortDoc(); }

private:
    PrinterTarget& printer_;
};

class QtPrinterTargetTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(QtPrinterTargetTest, aDocumentOfTwoFullPagesAndOneLinePrintsThreePdfPages) {
    // How many lines the first page of an A4 sheet holds.
    QtPrinterTarget probePrinter(pdfPrinter(path("probe.pdf")));
    CountingPrinter probe(probePrinter);
    ASSERT_TRUE(PrintPlainText(probe, numberedLines(300).join(QStringLiteral("\r\n")), baseFont()));
    const int perPage = probe.firstPageLines;
    ASSERT_GT(perPage, 20);
    EXPECT_EQ(PdfFile(path("probe.pdf")).pageCount(), probe.pages);

    const QStringList lines = numberedLines(2 * perPage + 1);
    QtPrinterTarget printer(pdfPrinter(path("three.pdf")));
    ASSERT_TRUE(PrintPlainText(printer, lines.join(QStringLiteral("\r\n")), baseFont()));
    ASSERT_TRUE(QFileInfo::exists(path("three.pdf")));
    const PdfFile pdf(path("three.pdf"));
    EXPECT_EQ(pdf.pageCount(), 3);

    if (!PdfFile::toolsInstalled()) {
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed: the pages' text is not read";
    }
    EXPECT_EQ(pdf.lines(1), lines.mid(0, perPage));
    EXPECT_EQ(pdf.lines(2), lines.mid(perPage, perPage));
    EXPECT_EQ(pdf.lines(3), lines.mid(2 * perPage));
}

TEST_F(QtPrinterTargetTest, textKeepsTwentyMillimetresOfPaperAroundIt) {
    if (!PdfFile::toolsInstalled()) {
        GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed: the page cannot be looked at";
    }
    // A line long enough to wrap, and enough lines to fill the page to its foot.
    QStringList lines = numberedLines(120);
    lines.prepend(QStringLiteral("横幅いっぱいまで続く長い行").repeated(8));
    QtPrinterTarget printer(pdfPrinter(path("margins.pdf")));
    ASSERT_TRUE(PrintPlainText(printer, lines.join(QStringLiteral("\r\n")), baseFont()));

    constexpr int Dpi = 72;
    const QImage page = PdfFile(path("margins.pdf")).render(1, Dpi);
    ASSERT_FALSE(page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    const int margin = qFloor(20 / 25.4 * Dpi);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), margin);
    EXPECT_GE(ink.top(), margin);
    EXPECT_LE(ink.right(), page.width() - margin);
    EXPECT_LE(ink.bottom(), page.height() - margin);
    // The text does reach into the width and the depth of the page.
    EXPECT_GT(ink.width(), page.width() / 2);
    EXPECT_GT(ink.height(), page.height() / 2);
}

TEST_F(QtPrinterTargetTest, aJobStoppedAfterAFailureLeavesThePrinterFreeForTheNext) {
    auto shared = pdfPrinter(path("again.pdf"));
    QtPrinterTarget printer(shared);
    ASSERT_TRUE(printer.BeginDoc(baseFont()));
    ASSERT_TRUE(printer.PrintLine(QStringLiteral("途中まで"), QPointF(0, 0), QTextOption()));
    printer.AbortDoc();

    ASSERT_TRUE(PrintPlainText(printer, QStringLiteral("もう一度"), baseFont()));
    EXPECT_EQ(PdfFile(path("again.pdf")).pageCount(), 1);
    if (PdfFile::toolsInstalled()) {
        EXPECT_EQ(PdfFile(path("again.pdf")).lines(1), QStringList{"もう一度"});
    }
}
