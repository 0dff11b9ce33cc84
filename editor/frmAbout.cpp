#include "editor/frmAbout.h"

#include "editor/AddressOpener.h"
#include "editor/ObliqueLabel.h"
#include "editor/surface/Colour.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr Colour NameColour = 0xC000C0;
constexpr Colour VersionColour = 0xFF0000; // blue
constexpr Colour LinkBackColour = 0xDCFFD7;
constexpr Colour LinkHoverColour = 0x800080; // purple, while the pointer is on the link
constexpr Colour LinkRestColour = 0xFF0000;  // blue, once the pointer has left it

void setTextColour(QLabel* label, Colour colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    label->setPalette(palette);
}

} // namespace

const QString frmAbout::HomePage = QStringLiteral("https://fumikko.example.jp/");

frmAbout::frmAbout(AddressOpener& opener, MessageBox& messages, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , Label1(new ObliqueLabel(QStringLiteral("ふみっこ"), this))
    , Label2(new QLabel(QStringLiteral("Ver 2.25"), this))
    , Label4(new QLabel(HomePage, this))
    , Close_img(new QLabel(this))
    , opener_(opener)
    , messages_(messages)
    , background_(QStringLiteral(":/about/about.png")) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(TwipsSize(4500, 2700));
    setMouseTracking(true);

    Label1->setObjectName(QStringLiteral("Label1"));
    QFont nameFont = NamedFont(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"), 36);
    nameFont.setItalic(true);
    Label1->setFont(nameFont);
    setTextColour(Label1, NameColour);
    Label1->setGeometry(TwipsRect(600, 360, 3495, 735));

    Label2->setObjectName(QStringLiteral("Label2"));
    QFont versionFont = NamedFont(QStringLiteral("ＭＳ ＰＲゴシック"), 12);
    versionFont.setBold(true);
    Label2->setFont(versionFont);
    setTextColour(Label2, VersionColour);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(TwipsRect(2880, 1200, 1215, 375));

    Label4->setObjectName(QStringLiteral("Label4"));
    QFont linkFont = NamedFont(PGothic, 9.75);
    linkFont.setUnderline(true);
    Label4->setFont(linkFont);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAutoFillBackground(true);
    QPalette linkPalette = Label4->palette();
    linkPalette.setColor(QPalette::Window, ToQColor(LinkBackColour));
    Label4->setPalette(linkPalette);
    Label4->setCursor(QCursor(QPixmap(QStringLiteral(":/about/link_cursor.png")), 10, 1));
    Label4->setGeometry(TwipsRect(120, 1800, 4095, 255));

    Close_img->setObjectName(QStringLiteral("Close_img"));
    Close_img->setPixmap(QPixmap(QStringLiteral(":/about/about_close.png")));
    Close_img->setScaledContents(true);
    Close_img->setGeometry(TwipsRect(3240, 2160, 1095, 495));

    // The labels and the picture pass moves on to the window, which tells them apart; a part
    // without tracking would swallow them.
    for (QLabel* part : {Label1, Label2, Label4, Close_img}) {
        part->setMouseTracking(true);
    }

    if (owner) {
        move(owner->frameGeometry().center() - rect().center());
    }
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held, the mouse belongs to the part it went down on.
    QWidget* over = event->buttons() != Qt::NoButton && pressed_
                        ? pressed_
                        : childAt(event->position().toPoint());
    if (over == Label4) {
        Label4_MouseMove();
    } else if (!over || over == this) {
        Form_MouseMove();
    }
}

void frmAbout::mousePressEvent(QMouseEvent* event) {
    QWidget* over = childAt(event->position().toPoint());
    pressed_ = over ? over : this;
    if (pressed_ == Close_img) {
        Close_img_MouseDown();
    }
}

void frmAbout::mouseReleaseEvent(QMouseEvent* event) {
    QWidget* over = childAt(event->position().toPoint());
    QWidget* pressed = pressed_;
    if (event->buttons() == Qt::NoButton) {
        pressed_ = nullptr;
    }
    if (event->button() != Qt::LeftButton || !over || over != pressed) {
        return;
    }
    if (over == Close_img) {
        Close_img_Click();
    } else if (over == Label4) {
        Label4_Click();
    }
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Close_img_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmAbout::Form_MouseMove() {
    setTextColour(Label4, LinkRestColour);
    Close_img->setFrameShape(QFrame::NoFrame);
}

void frmAbout::Label4_MouseMove() {
    setTextColour(Label4, LinkHoverColour);
}

void frmAbout::Label4_Click() {
    const QString address = Label4->text();
    if (!opener_.Open(this, address)) {
        messages_.Tell(this,
                       QStringLiteral("ブラウザーを起動できませんでした。\r\n"
                                      "次のアドレスを開いてください。\r\n") +
                           address,
                       QStringLiteral("確認"));
    }
}

void frmAbout::Close_img_MouseDown() {
    Close_img->setFrameStyle(QFrame::Box | QFrame::Plain);
    Close_img->setLineWidth(1);
}

void frmAbout::Close_img_Click() {
    close();
}
