#include "phrases/ui/frmHtml.h"

#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "phrases/PhraseTable.h"
#include "phrases/ui/CompactTabStyle.h"
#include "phrases/ui/TabPagePlacer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int WindowLeft = 11010;
constexpr int WindowTop = 1515;
constexpr int ClientWidth = 1710;
constexpr int ClientHeight = 5670;
constexpr int ButtonLeft = 120;
constexpr int ButtonTop = 600;
constexpr int ButtonStep = 480;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 375;
constexpr Colour TagColour = 0xFF0000; // blue

// The tag buttons: caption, and the pair that replaces the selection.
struct TagPair {
    const char* caption;
    const char* inserted;
};
const TagPair TagPairs[] = {
    {"<HTML>", "<HTML></HTML>"}, {"<HEAD>", "<HEAD></HEAD>"}, {"<TITLE>", "<TITLE></TITLE>"},
    {"<BODY>", "<BODY></BODY>"}, {"<FONT>", "<FONT></FONT>"}, {"<A HREF>", "<A HREF></A>"},
    {"<TD>", "<TD></TD>"},       {"<TR>", "<TR></TR>"},       {"<SCRIPT>", "<SCRIPT></SCRIPT>"},
};

// A caption shown as it stands: "&" would otherwise mark an access key and vanish.
QString literalCaption(const QString& text) {
    QString caption = text;
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}

// The picture of Command1: a gear beside the word 設定, drawn at twice its size for sharp
// screens.
QIcon settingsPicture(const QSize& size) {
    constexpr qreal Scale = 2;
    QPixmap pixmap(size * Scale);
    pixmap.setDevicePixelRatio(Scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = size.height() / 2.0;
    painter.translate(radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x50, 0x5A, 0x68));
    for (int tooth = 0; tooth < 8; ++tooth) {
        painter.drawRect(QRectF(-radius * 0.2, -radius, radius * 0.4, radius * 0.5));
        painter.rotate(45);
    }
    painter.drawEllipse(QPointF(0, 0), radius * 0.72, radius * 0.72);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(QPointF(0, 0), radius * 0.3, radius * 0.3);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.resetTransform();

    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(qRound(size.height() * 0.8));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal textLeft = 2 * radius + 3;
    painter.drawText(QRectF(textLeft, 0, size.width() - textLeft, size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("設定"));
    return QIcon(pixmap);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* page,
                        TabPagePlacer& placer, int index) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(name);
    placer.place(button,
                 TwipsRect(ButtonLeft, ButtonTop + ButtonStep * index, ButtonWidth, ButtonHeight));
    return button;
}

} // namespace

frmHtml::frmHtml(RichTextBox* editor, std::function<Colour()> textColour, const PhraseTable& table,
                 std::function<void()> openRegistration, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , RButton{}
    , editor_(editor)
    , textColour_(std::move(textColour))
    , table_(table)
    , openRegistration_(std::move(openRegistration)) {
    setObjectName(QStringLiteral("frmHtml"));
    setWindowTitle(QStringLiteral("タグ・定形文"));
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(TwipsRect(WindowLeft, WindowTop, ClientWidth, ClientHeight));
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(TwipsRect(120, 120, 1455, 5055));
    // Both tabs share the narrow strip; a caption too wide for it is cut short, never scrolled
    // out of sight.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(SSTab1->tabBar());
    SSTab1->tabBar()->setStyle(tabStyle);
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideRight);
    auto* tags = new QWidget;
    auto* phrases = new QWidget;
    SSTab1->addTab(tags, QStringLiteral("HTML"));
    SSTab1->addTab(phrases, QStringLiteral("定形文"));
    auto* placer = new TabPagePlacer(SSTab1);

    for (int index = 0; index < int(LButton.size()); ++index) {
        LButton[index] =
            makeButton(QStringLiteral("LButton(%1)").arg(index),
                       QString::fromUtf8(TagPairs[index].caption), tags, *placer, index);
        connect(LButton[index], &QPushButton::clicked, this,
                [this, index] { LButton_Click(index); });
    }
    for (int index = 1; index <= PhraseTable::SlotCount; ++index) {
        const QChar fullWidthDigit(u'０' + index);
        RButton[index] =
            makeButton(QStringLiteral("RButton(%1)").arg(index),
                       QStringLiteral("未定義") + fullWidthDigit, phrases, *placer, index - 1);
        connect(RButton[index], &QPushButton::clicked, this,
                [this, index] { RButton_Click(index); });
    }

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(360, 5280, 975, 300));
    Command1->setIconSize(Command1->size() - QSize(8, 4));
    Command1->setIcon(settingsPicture(Command1->iconSize()));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &frmHtml::Command1_Click);

    connect(SSTab1, &QTabWidget::currentChanged, this, &frmHtml::SSTab1_Click);
}

void frmHtml::CaptionPhraseButtons() {
    for (int index = 1; index <= PhraseTable::SlotCount; ++index) {
        RButton[index]->setText(literalCaption(table_.BName(index)));
    }
}

void frmHtml::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmHtml::SSTab1_Click(int currentTab) {
    // The picture button belongs to the phrases.
    Command1->setVisible(currentTab == 1);
}

void frmHtml::LButton_Click(int index) {
    editor_->setSelColor(TagColour);
    editor_->setSelText(QString::fromUtf8(TagPairs[index].inserted));
    // Typing after the pair is in the text colour again.
    editor_->setSelColor(textColour_());
}

void frmHtml::RButton_Click(int index) {
    editor_->setSelTextAsTyped(table_.Linput(index));
}

void frmHtml::Command1_Click() {
    openRegistration_();
}
