#include "phrases/ui/frmTeikei.h"

#include "editor/surface/Twips.h"
#include "phrases/PhraseTable.h"
#include "phrases/ui/TabPagePlacer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <limits>

namespace {

constexpr int ClientWidth = 6765;
constexpr int ClientHeight = 6975;
constexpr int SlotsOnFirstTab = 5;
constexpr int FrameTops[] = {480, 1560, 2640, 3720, 4800};

QLabel* makeLabel(const QString& text, const QRect& place, QWidget* frame) {
    auto* label = new QLabel(text, frame);
    label->setGeometry(place);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSizeF(9);
    label->setFont(font);
    return label;
}

QLineEdit* makeField(const QString& name, const QRect& place, QWidget* frame) {
    auto* field = new QLineEdit(frame);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QPushButton* makeButton(const char* name, const QString& caption, const QRect& place,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

// Shows text from its beginning, as a field the user has not touched does.
void setFieldText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace

frmTeikei::frmTeikei(PhraseTable& table, std::function<void()> captionPhraseButtons,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Frame{}
    , BName{}
    , InputName{}
    , table_(table)
    , captionPhraseButtons_(std::move(captionPhraseButtons)) {
    setObjectName(QStringLiteral("frmTeikei"));
    setWindowTitle(QStringLiteral("定形文登録"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(TwipsRect(120, 120, 6495, 6135));
    QWidget* pages[] = {new QWidget, new QWidget};
    SSTab1->addTab(pages[0], QStringLiteral("定形文1～5"));
    SSTab1->addTab(pages[1], QStringLiteral("定形文6～9"));
    auto* placer = new TabPagePlacer(SSTab1);

    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        const int tab = slot <= SlotsOnFirstTab ? 0 : 1;
        const int row = tab == 0 ? slot - 1 : slot - 1 - SlotsOnFirstTab;
        auto* frame = new QGroupBox(QStringLiteral("定形文%1").arg(slot), pages[tab]);
        frame->setObjectName(QStringLiteral("Frame%1").arg(slot));
        placer->place(frame, TwipsRect(120, FrameTops[row], 6135, 975));
        makeLabel(QStringLiteral("ボタン名："), TwipsRect(120, 300, 975, 255), frame);
        BName[slot] =
            makeField(QStringLiteral("BName_%1").arg(slot), TwipsRect(1080, 250, 1455, 270), frame);
        makeLabel(QStringLiteral("　入力文："), TwipsRect(120, 600, 975, 255), frame);
        InputName[slot] = makeField(QStringLiteral("InputName_%1").arg(slot),
                                    TwipsRect(1080, 590, 4695, 270), frame);
        Frame[slot] = frame;
    }

    Torikesi =
        makeButton("Torikesi", QStringLiteral("取り消し"), TwipsRect(3960, 6360, 975, 495), this);
    Kakutei = makeButton("Kakutei", QStringLiteral("確定"), TwipsRect(5160, 6360, 1335, 495), this);
    Kakutei->setDefault(true);

    QList<QWidget*> order;
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        order << BName[slot] << InputName[slot];
    }
    order << Torikesi << Kakutei;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    BName[1]->setFocus();

    connect(Kakutei, &QPushButton::clicked, this, &frmTeikei::Kakutei_Click);
    connect(Torikesi, &QPushButton::clicked, this, &frmTeikei::Torikesi_Click);

    FillTeikeiFields();
}

void frmTeikei::FillTeikeiFields() {
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        setFieldText(BName[slot], table_.BName(slot));
        setFieldText(InputName[slot], table_.Linput(slot));
    }
}

void frmTeikei::Kakutei_Click() {
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        table_.setBName(slot, BName[slot]->text());
        table_.setLinput(slot, InputName[slot]->text());
    }
    captionPhraseButtons_();
    close();
}

void frmTeikei::Torikesi_Click() {
    close();
}
