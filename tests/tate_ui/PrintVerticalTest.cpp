/*
 * Tests PrinterPageSetup and PrintVertical against a fake printer target that records its jobs.
 * The page setup turns the printer's page into points and falls back to A4 when the printer
 * reports no size. Printing a 401-character manuscript must give one ended job of two pages. A
 * failure at the start, at a page break or at the end must leave every recorded job aborted and
 * not ended.
 */
#include "tate/ui/PrintVertical.h"
#include "tate/VerticalLayout.h"
#include "tests/support/FakePrinterTarget.h"

#include <gtest/gtest.h>

namespace {

// The page setup comes from the same printer that will print, so the layout's pages match what
// PrintVertical draws on.
VerticalLayout manuscriptOf(const QString& text, PrinterTarget& printer) {
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(10.5);
    VerticalOptions options;
    options.style = VerticalStyle::Manuscript;
    return VerticalLayout(
        std::make_shared<VerticalDocument>(VerticalDocument::FromPlainText(text, font)),
        PrinterPageSetup(printer), options);
}

} // namespace

TEST(PrintVertical, thePrintersAreaBecomesThePageInPoints) {
    FakePrinterTarget printer; // A4 less 20 mm all round, at 300 dpi
    const VerticalPageSetup setup = PrinterPageSetup(printer);
    // A4 at 72 points per inch: 210 mm × 72 / 25.4 ≈ 595.3 and 297 mm ≈ 841.9.
    EXPECT_NEAR(setup.paper.width(), 595, 1);
    EXPECT_NEAR(setup.paper.height(), 842, 1);
    // A 20 mm margin is 20 × 72 / 25.4 ≈ 56.69 points.
    EXPECT_NEAR(setup.margins.left(), 56.7, 0.1);

    printer.setPageSize(QSizeF()); // a printer that gives no page: the preview still has A4
    const VerticalPageSetup fallback = PrinterPageSetup(printer);
    EXPECT_NEAR(fallback.paper.width(), 595, 1);
    EXPECT_NEAR(fallback.paper.height(), 842, 1);
}

TEST(PrintVertical, everyPageOfTheLayoutIsOnePrintedPage) {
    FakePrinterTarget printer;
    // One character more than fits on a page, so the layout has exactly two pages.
    VerticalLayout layout = manuscriptOf(QString(401, QChar(u'字')), printer);
    ASSERT_TRUE(PrintVertical(printer, layout));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.jobs()[0].pages.size(), 2);
    EXPECT_TRUE(printer.jobs()[0].ended);
}

TEST(PrintVertical, aFailingPrinterDropsTheJob) {
    // Each failing step gets a fresh printer and layout, so one run's jobs cannot affect the next.
    for (const auto step : {FakePrinterTarget::Step::BeginDoc, FakePrinterTarget::Step::NewPage,
                            FakePrinterTarget::Step::EndDoc}) {
        FakePrinterTarget printer;
        VerticalLayout layout = manuscriptOf(QString(401, QChar(u'字')), printer);
        printer.failNext(step);
        EXPECT_FALSE(PrintVertical(printer, layout));
        // When beginning the document fails, no job may be recorded and this loop checks nothing;
        // the false return above is then the whole check.
        for (const FakePrinterTarget::Job& job : printer.jobs()) {
            EXPECT_FALSE(job.ended);
            EXPECT_TRUE(job.aborted);
        }
    }
}
