/*
 * Drives the vertical preview window through keys, buttons, the wheel and its combo boxes, then
 * reads back its state. It checks the first page shown, the page count once counted, the zoom
 * scale, the options it writes back, its print signal and its closing. Each test previews a novel
 * made by repeating one paragraph on A4 with 20 mm margins. The options object is passed by
 * reference, so changes made in the window land in the test's own variable.
 */
#include "tate/ui/frmTatePreview.h"
#include "tate/VerticalDocument.h"
#include "tate/ui/VerticalPageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// 56.7 points is 20 mm on every side.
const VerticalPageSetup A4{QSizeF(595, 842), QMarginsF(56.7, 56.7, 56.7, 56.7)};

// chopped(1) drops the final newline, so the text does not end with an empty paragraph.
std::shared_ptr<const VerticalDocument> novel(int paragraphs) {
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(10.5);
    const QString paragraph =
        QStringLiteral("　吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\n");
    return std::make_shared<VerticalDocument>(
        VerticalDocument::FromPlainText(paragraph.repeated(paragraphs).chopped(1), font));
}

// One notch is 120 in angleDelta, Qt's step of 15 degrees. A negative value turns the wheel toward
// the user. sendEvent delivers the event at once, so the check that follows sees its effect.
void wheel(QWidget* widget, int notches, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// The window shows two pages side by side, so every step moves the first page by two.
TEST(frmTatePreview, keysButtonsAndTheWheelTurnThePagesTwoByTwo) {
    VerticalOptions options;
    frmTatePreview preview(novel(300), A4, options);
    preview.show();
    EXPECT_EQ(preview.firstPage(), 0);
    EXPECT_FALSE(preview.cmdPrev->isEnabled());

    QTest::keyClick(preview.picPages, Qt::Key_Left); // the next page lies to the left
    EXPECT_EQ(preview.firstPage(), 2);
    // One notch down goes forward, just as the Left key does.
    wheel(preview.picPages, -1);
    EXPECT_EQ(preview.firstPage(), 4);
    QTest::mouseClick(preview.cmdPrev, Qt::LeftButton);
    EXPECT_EQ(preview.firstPage(), 2);
    // Jumping to the end needs the full count, which is why the counted state is asserted before
    // pageCount is read.
    QTest::keyClick(preview.picPages, Qt::Key_End);
    ASSERT_TRUE(preview.counted());
    const int count = preview.pageCount();
    // The last spread starts at the even page at or below the last one. For example, 7 pages give
    // (6 / 2) × 2 = 6, and 8 pages also give 6, showing pages 6 and 7.
    EXPECT_EQ(preview.firstPage(), (count - 1) / 2 * 2);
    QTest::keyClick(preview.picPages, Qt::Key_Left); // nothing lies beyond the last page
    EXPECT_EQ(preview.firstPage(), (count - 1) / 2 * 2);
    EXPECT_FALSE(preview.cmdNext->isEnabled());
    // The page label ends with the total count, for example "/ 12 ページ".
    EXPECT_TRUE(preview.lblPage->text().endsWith(QStringLiteral("/ %1 ページ").arg(count)));
    QTest::keyClick(preview.picPages, Qt::Key_Home);
    EXPECT_EQ(preview.firstPage(), 0);
}

TEST(frmTatePreview, theLayoutChoiceLaysTheDocumentOutAgainAndIsKept) {
    VerticalOptions options;
    frmTatePreview preview(novel(40), A4, options);
    preview.show();
    QTest::keyClick(preview.picPages, Qt::Key_End);
    const int bodyPages = preview.pageCount();

    // Index 1 of the style box selects the manuscript style, and the choice is written back into
    // options at once.
    preview.cboStyle->setCurrentIndex(1);
    EXPECT_EQ(options.style, VerticalStyle::Manuscript);
    // End is pressed again so the new layout is counted before pageCount is read.
    QTest::keyClick(preview.picPages, Qt::Key_End);
    // 40 paragraphs of 34 characters in 20-cell columns: two columns each, 20 columns a page.
    EXPECT_EQ(preview.pageCount(), 4);
    EXPECT_NE(preview.pageCount(), bodyPages);

    preview.chkCombine->setChecked(false);
    preview.chkHang->setChecked(false);
    EXPECT_FALSE(options.combineDigits);
    EXPECT_FALSE(options.hangPunctuation);
}

TEST(frmTatePreview, zoomGrowsThePagesBeyondTheWindowAndCtrlWheelZooms) {
    VerticalOptions options;
    frmTatePreview preview(novel(5), A4, options);
    preview.show();
    const qreal fitted = preview.picPages->scale();
    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("200%")));
    EXPECT_GT(preview.picPages->scale(), fitted);
    // At 200% the pages no longer fit the window, so the view asks for more than two A4 widths in
    // points.
    EXPECT_GT(preview.picPages->minimumWidth(), 2 * 595);
    // Ctrl with one notch down steps the zoom list one entry down, from 200% to 150%; the Minus
    // key takes another step to 125%.
    wheel(preview.picPages, -1, Qt::ControlModifier);
    EXPECT_EQ(preview.cboZoom->currentText(), QStringLiteral("150%"));
    QTest::keyClick(preview.picPages, Qt::Key_Minus);
    EXPECT_EQ(preview.cboZoom->currentText(), QStringLiteral("125%"));
}

TEST(frmTatePreview, thePrintButtonAsksForThePrintAndEscCloses) {
    VerticalOptions options;
    // Made on the heap because Esc is expected to delete the window. The QPointer becomes null
    // once it is gone.
    auto* preview = new frmTatePreview(novel(5), A4, options);
    preview->show();
    QSignalSpy printing(preview, &frmTatePreview::PrintRequested);
    QTest::mouseClick(preview->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printing.count(), 1);
    QPointer<frmTatePreview> alive(preview);
    QTest::keyClick(preview->picPages, Qt::Key_Escape);
    // Deferred deletions run only when posted DeferredDelete events are delivered, so they are
    // flushed here before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}
