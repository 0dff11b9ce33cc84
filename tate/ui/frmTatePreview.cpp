/*
 * The preview window: a toolbar of layout options, page buttons and zoom, above a scroll area that
 * holds the page view. It owns the current VerticalLayout and its VerticalPainter, and replaces
 * both on every relayout, whether from new text and paper through setDocument or from new options.
 * Pages are reached through hasPage, which is also called for pages it does not test, so that they
 * get laid out. A zero-interval timer counts the remaining pages in short slices, and the page
 * label shows … until the layout is complete.
 */
#include "tate/ui/frmTatePreview.h"

#include "editor/surface/Twips.h"
#include "tate/VerticalLayout.h"
#include "tate/VerticalPainter.h"
#include "tate/ui/PrintVertical.h"
#include "tate/ui/VerticalPageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The zoom list: 0 fits both pages into the window.
constexpr qreal Zooms[] = {0, 0.5, 0.75, 1, 1.25, 1.5, 2, 3};
// How long one turn of the background count may keep the window from answering, in ms.
constexpr int CountingSlice = 15;

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    // The keys stay with the pages.
    result->setFocusPolicy(Qt::NoFocus);
    return result;
}

} // namespace

frmTatePreview::frmTatePreview(std::shared_ptr<const VerticalDocument> document,
                               VerticalPageSetup setup, VerticalOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , cboStyle(new QComboBox(this))
    , chkCombine(new QCheckBox(QStringLiteral("縦中横"), this))
    , chkHang(new QCheckBox(QStringLiteral("ぶら下げ"), this))
    , cmdNext(button(QStringLiteral("◀ 次のページ"), "cmdNext", this))
    , cmdPrev(button(QStringLiteral("前のページ ▶"), "cmdPrev", this))
    , lblPage(new QLabel(this))
    , cboZoom(new QComboBox(this))
    , cmdPrint(button(QStringLiteral("印刷..."), "cmdPrint", this))
    , picPages(new VerticalPageView)
    , document_(std::move(document))
    , setup_(setup)
    , options_(options)
    , scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("frmTatePreview"));
    setWindowTitle(QStringLiteral("縦書きプレビュー"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsSize(15000, 10500));

    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    cboStyle->addItems({QStringLiteral("本文"), QStringLiteral("原稿用紙")});
    // The controls start from the options handed in, so they show the choices already held there.
    cboStyle->setCurrentIndex(options_.style == VerticalStyle::Manuscript ? 1 : 0);
    cboStyle->setFocusPolicy(Qt::NoFocus);
    chkCombine->setObjectName(QStringLiteral("chkCombine"));
    chkCombine->setChecked(options_.combineDigits);
    chkCombine->setFocusPolicy(Qt::NoFocus);
    chkCombine->setToolTip(QStringLiteral("1、2桁の数字と !? を横に並べて1字分に収めます"));
    chkHang->setObjectName(QStringLiteral("chkHang"));
    chkHang->setChecked(options_.hangPunctuation);
    chkHang->setFocusPolicy(Qt::NoFocus);
    chkHang->setToolTip(QStringLiteral("行末の、。を枠の下にはみ出させます"));
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setMinimumWidth(Twips(2400));
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (const qreal zoom : Zooms) {
        cboZoom->addItem(zoom == 0 ? QStringLiteral("ページ全体")
                                   : QStringLiteral("%1%").arg(qRound(zoom * 100)));
    }
    cboZoom->setFocusPolicy(Qt::NoFocus);
    picPages->setObjectName(QStringLiteral("picPages"));
    scroll_->setObjectName(QStringLiteral("scroll"));
    // setWidget makes the scroll area the page view's parent, a view that was created without one.
    scroll_->setWidget(picPages);
    // Resizable, so the view fills the area in fit mode; the minimum size it sets at a fixed zoom
    // is what makes the area scroll.
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("レイアウト:"), this));
    bar->addWidget(cboStyle);
    bar->addWidget(chkCombine);
    bar->addWidget(chkHang);
    bar->addStretch();
    // Next sits on the left and previous on the right, matching the page order of the spread.
    bar->addWidget(cmdNext);
    bar->addWidget(lblPage);
    bar->addWidget(cmdPrev);
    bar->addStretch();
    bar->addWidget(cboZoom);
    bar->addWidget(cmdPrint);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(scroll_, 1);

    connect(cboStyle, &QComboBox::currentIndexChanged, this, &frmTatePreview::optionsChanged);
    connect(chkCombine, &QCheckBox::toggled, this, &frmTatePreview::optionsChanged);
    connect(chkHang, &QCheckBox::toggled, this, &frmTatePreview::optionsChanged);
    connect(cmdNext, &QPushButton::clicked, this, [this] { turn(1); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { turn(-1); });
    connect(cboZoom, &QComboBox::currentIndexChanged, this, &frmTatePreview::zoomChosen);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTatePreview::PrintRequested);
    connect(picPages, &VerticalPageView::turn, this, &frmTatePreview::turn);
    connect(picPages, &VerticalPageView::turnToEnd, this, &frmTatePreview::turnToEnd);
    connect(picPages, &VerticalPageView::zoomStep, this, &frmTatePreview::zoomStep);
    // Interval 0: countSome runs again each time the event queue has been worked through, until it
    // stops the timer.
    counting_.setInterval(0);
    connect(&counting_, &QTimer::timeout, this, &frmTatePreview::countSome);

    // relayout needs every widget made above, and it starts the counting timer.
    relayout();
    picPages->setFocus();
}

frmTatePreview::~frmTatePreview() = default;

void frmTatePreview::setDocument(std::shared_ptr<const VerticalDocument> document,
                                 VerticalPageSetup setup) {
    document_ = std::move(document);
    setup_ = setup;
    relayout();
}

int frmTatePreview::firstPage() const {
    return picPages->firstPage();
}

int frmTatePreview::pageCount() const {
    return layout_->pagesLaidOut();
}

bool frmTatePreview::counted() const {
    return layout_->complete();
}

void frmTatePreview::relayout() {
    const int first = picPages->firstPage();
    // The view drops its pointers before the assignments below free the old layout and painter.
    picPages->setPages(nullptr, nullptr);
    layout_ =
        std::make_unique<VerticalLayout>(document_, SheetFor(setup_, options_.style), options_);
    // The painter is made after the layout, because it is built on it.
    painter_ = std::make_unique<VerticalPainter>(*layout_);
    picPages->setPages(layout_.get(), painter_.get());
    // The same spread where the document is still that long, else its last.
    int shown = 0;
    // Stays on even indexes, so spreads start at pages 0, 2, 4. With first 6 and only pages 0–4: 2
    // and 4 exist but 6 does not, so 4 is shown.
    while (shown + 2 <= first && layout_->hasPage(shown + 2)) {
        shown += 2;
    }
    picPages->setFirstPage(shown);
    // The result is unused; the call has the left page of the spread laid out before the label
    // counts pages.
    layout_->hasPage(shown + 1);
    updatePageLabel();
    counting_.start();
}

void frmTatePreview::optionsChanged() {
    options_.style =
        cboStyle->currentIndex() == 1 ? VerticalStyle::Manuscript : VerticalStyle::Body;
    options_.combineDigits = chkCombine->isChecked();
    options_.hangPunctuation = chkHang->isChecked();
    relayout();
}

void frmTatePreview::turn(int spreads) {
    int first = picPages->firstPage() + 2 * spreads;
    if (first < 0) {
        first = 0;
    }
    // Steps back two at a time to the last spread that exists. From 4, turning 3 spreads asks for
    // 10; with 7 pages, 10 and 8 are missing, so 6 is shown.
    while (first > 0 && !layout_->hasPage(first)) {
        first -= 2;
    }
    picPages->setFirstPage(first);
    layout_->hasPage(first + 1);
    updatePageLabel();
}

void frmTatePreview::turnToEnd(bool last) {
    const int count = last ? layout_->pageCount() : 0;
    // The first page of the last spread is the even index at or below count − 1: 7 pages give 6,
    // and 8 pages also give 6.
    picPages->setFirstPage(count > 0 ? (count - 1) / 2 * 2 : 0);
    updatePageLabel();
}

void frmTatePreview::zoomStep(int steps) {
    // Only moves the combo; its index signal reaches zoomChosen, which applies the zoom. At either
    // end the index does not change and nothing is sent.
    cboZoom->setCurrentIndex(std::clamp(cboZoom->currentIndex() + steps, 0, cboZoom->count() - 1));
}

void frmTatePreview::zoomChosen(int index) {
    // The clamp also covers −1, which a combo reports when it has no current item.
    picPages->setZoom(Zooms[std::clamp(index, 0, int(std::size(Zooms)) - 1)]);
}

void frmTatePreview::countSome() {
    QElapsedTimer clock;
    clock.start();
    // Each pass asks for the next page not yet laid out, until 15 ms are spent or hasPage fails at
    // the end.
    while (clock.elapsed() < CountingSlice && layout_->hasPage(layout_->pagesLaidOut())) {
    }
    if (layout_->complete()) {
        counting_.stop();
    }
    updatePageLabel();
}

void frmTatePreview::updatePageLabel() {
    const int first = picPages->firstPage();
    const int count = layout_->pagesLaidOut();
    // With first 2 and 5 pages laid out, the label reads "3・4 / 5… ページ" until the layout is
    // complete.
    const QString shown = first + 1 < count ? QStringLiteral("%1・%2").arg(first + 1).arg(first + 2)
                                            : QString::number(first + 1);
    lblPage->setText(QStringLiteral("%1 / %2%3 ページ")
                         .arg(shown)
                         .arg(count)
                         .arg(layout_->complete() ? QString() : QStringLiteral("…")));
    cmdPrev->setEnabled(first > 0);
    // Next stays enabled while counting goes on, since more pages may yet appear.
    cmdNext->setEnabled(first + 2 < count || !layout_->complete());
}

void frmTatePreview::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, and WA_DeleteOnClose then deletes it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
