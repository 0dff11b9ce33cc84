#include "editor/frmPrint.h"

#include "editor/PrintPlainText.h"
#include "editor/PrinterTarget.h"
#include "editor/surface/CommonDialog.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

frmPrint::frmPrint(CommonDialog& dialog, const RichTextBox& editor, PrinterTarget& printer,
                   QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , Frame1(new QFrame(this))
    , Image1(new QLabel(Frame1))
    , Label1(new QLabel(QStringLiteral("印刷準備中・・・"), Frame1))
    , dialog_(dialog)
    , editor_(editor)
    , printer_(printer) {
    setObjectName(QStringLiteral("frmPrint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsSize(4680, 2880));
    move(Twips(6180), Twips(2955));

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(TwipsRect(120, 0, 4455, 2775));
    Frame1->installEventFilter(this);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/print/printer.png")));
    Image1->setScaledContents(true);
    Image1->setGeometry(TwipsRect(1800, 720, 720, 720));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(NamedFont(PGothic, 11.25));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(TwipsRect(1080, 1560, 2415, 375));
}

bool frmPrint::Form_Load() {
    dialog_.DialogTitle = QStringLiteral("印刷");
    dialog_.Flags =
        CommonDialog::PrintSetup | CommonDialog::ReturnDeviceContext | CommonDialog::CopiesByDriver;
    if (!dialog_.ShowPrinter()) {
        close();
        return false;
    }
    if (!printer_.IsValid()) {
        return true; // the dialog left no printer to print on: say so until clicked away
    }

    // Only the name, weight, slant and size of the base font: the formats in the text are not
    // printed.
    const QFont base = editor_.baseFont();
    QFont font(base.family());
    font.setBold(base.bold());
    font.setItalic(base.italic());
    font.setPointSizeF(base.pointSizeF());
    PrintPlainText(printer_, editor_.Text(), font);
    close();
    return false;
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1) {
        // A click is a press and a release on the frame; its picture and label are part of it.
        if (event->type() == QEvent::MouseButtonPress) {
            framePressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease && framePressed_) {
            framePressed_ = false;
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton &&
                Frame1->rect().contains(release->position().toPoint())) {
                Frame1_Click();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPrint::Frame1_Click() {
    close();
}
