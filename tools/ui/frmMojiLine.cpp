/*
 * Builds the repeated-character window and inserts its block into the editor. The constructor lays
 * out the character field with its one-character validator, a clickable colour swatch, the rows
 * and columns fields each stepped by an UpDown from 1 to 99, the line-break check box and two
 * buttons; the colour dialog comes from the factory passed in. Edits to the rows or columns field
 * keep it from being empty or 0, and a change to the rows field also sets Check1. Command1 builds
 * the block with RepeatedRows, writes it over the selection in the swatch colour, then gives the
 * selection the colour that textColour_ reports.
 */
#include "tools/ui/frmMojiLine.h"

#include "editor/surface/CommonDialog.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tools/RepeatedCharacters.h"
#include "tools/ui/OneCharacterValidator.h"
#include "tools/ui/PlacedControl.h"
#include "tools/ui/UpDown.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 4395;
constexpr int ClientHeight = 1530;
constexpr Colour CheckBackground = 0xC0C0C0;
const char* const Caption = "連続文字";
// Added to the title while Command1 puts the block in, and taken off again when it is done.
const char* const BusySuffix = " -描画中-";

void makeLabel(const QString& caption, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QLineEdit* makeField(const char* name, const QString& text, int maxLength, Qt::Alignment alignment,
                     const QRect& place, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    // For the rows and columns fields the limit of 2 allows at most two digits, which matches the
    // UpDown maximum of 99.
    field->setMaxLength(maxLength);
    field->setAlignment(alignment);
    field->setGeometry(place);
    return field;
}

// Fills the widget's background; buttons (the check box) draw theirs in another role than plain
// widgets do.
void fill(QWidget* widget, Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), ToQColor(colour));
    widget->setPalette(palette);
    // Without autofill, the colour set in the palette is not painted.
    widget->setAutoFillBackground(true);
}

} // namespace

frmMojiLine::frmMojiLine(RichTextBox* editor, std::function<Colour()> textColour,
                         std::shared_ptr<MessageBox> messages, const DialogFactory& makeDialog,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , editor_(editor)
    , textColour_(std::move(textColour))
    , messages_(std::move(messages)) {
    setObjectName(QStringLiteral("frmMojiLine"));
    setWindowTitle(QString::fromUtf8(Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    // Application modality blocks input to the other windows while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));
    // A single colour dialog, owned by CommonDialog1, serves the window for its whole life;
    // Picture1_Click reuses it each time.
    CommonDialog1 = makeDialog(this);

    makeLabel(QStringLiteral("文字列"), TwipsRect(120, 165, 645, 270), this);
    // One character; two units fit a character outside the Basic Multilingual Plane, which the
    // validator keeps whole.
    txtMoji =
        makeField("txtMoji", QString(), 2, Qt::AlignCenter, TwipsRect(780, 120, 495, 360), this);
    txtMoji->setValidator(new OneCharacterValidator(txtMoji));
    makeLabel(QStringLiteral("色"), TwipsRect(1440, 165, 255, 270), this);
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(1740, 120, 375, 360));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setCursor(Qt::PointingHandCursor);
    // Goes through setPicture1Colour so the stored colour and the painted frame start out alike,
    // both black.
    setPicture1Colour(0x000000);
    // A QFrame emits no click signal; the dialog's eventFilter turns a release over it into
    // Picture1_Click.
    Picture1->installEventFilter(this);

    makeLabel(QStringLiteral("行"), TwipsRect(120, 615, 255, 270), this);
    txtGyo = makeField("txtGyo", QStringLiteral("1"), 2, Qt::AlignRight | Qt::AlignVCenter,
                       TwipsRect(420, 570, 495, 360), this);
    // The spin control steps txtGyo between 1 and 99.
    UpDown1 = new UpDown(QStringLiteral("UpDown1"), txtGyo, 1, 99, this);
    UpDown1->setGeometry(TwipsRect(915, 570, 240, 360));
    makeLabel(QStringLiteral("列"), TwipsRect(1380, 615, 255, 270), this);
    txtRetu = makeField("txtRetu", QStringLiteral("1"), 2, Qt::AlignRight | Qt::AlignVCenter,
                        TwipsRect(1680, 570, 495, 360), this);
    UpDown2 = new UpDown(QStringLiteral("UpDown2"), txtRetu, 1, 99, this);
    UpDown2->setGeometry(TwipsRect(2175, 570, 240, 360));
    for (QLineEdit* field : {txtGyo, txtRetu}) {
        // A hint to input methods only; it does not stop other characters from being typed.
        field->setInputMethodHints(Qt::ImhPreferNumbers);
    }

    Check1 = new QCheckBox(QStringLiteral(" 末尾を改行する"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(TwipsRect(120, 1050, 2295, 330));
    fill(Check1, CheckBackground);

    Command1 = PlacedControl<QPushButton>("Command1", TwipsRect(2880, 120, 1335, 495),
                                          QStringLiteral("挿 入"), this);
    Command1->setDefault(true);
    Command2 = PlacedControl<QPushButton>("Command2", TwipsRect(2880, 735, 1335, 495),
                                          QStringLiteral("閉じる"), this);

    // textChanged fires for typing and for setText alike, so the handlers also run when they reset
    // a field themselves.
    connect(txtGyo, &QLineEdit::textChanged, this, &frmMojiLine::txtGyo_Change);
    connect(txtRetu, &QLineEdit::textChanged, this, &frmMojiLine::txtRetu_Change);
    connect(Command1, &QPushButton::clicked, this, &frmMojiLine::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMojiLine::Command2_Click);
}

frmMojiLine::~frmMojiLine() = default;

void frmMojiLine::txtGyo_Change() {
    const QString text = txtGyo->text();
    // Only an empty field or a lone 0 is reset; any other text goes on to RowsNeedLineBreaks as
    // typed.
    if (text.isEmpty() || text == QLatin1String("0")) {
        // Setting it comes back here and clears the box; selected, the 1 gives way to the next
        // key typed.
        txtGyo->setText(QStringLiteral("1"));
        txtGyo->selectAll();
        return;
    }
    // Each change to the rows field sets the check box again, replacing a choice made by hand.
    Check1->setChecked(RowsNeedLineBreaks(text));
}

// The same reset as for rows, but the columns count has no effect on Check1.
void frmMojiLine::txtRetu_Change() {
    const QString text = txtRetu->text();
    if (text.isEmpty() || text == QLatin1String("0")) {
        txtRetu->setText(QStringLiteral("1"));
        txtRetu->selectAll();
    }
}

bool frmMojiLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must land inside the swatch, so pressing on it and dragging off before
        // letting go picks nothing.
        if (mouse->button() == Qt::LeftButton &&
            Picture1->rect().contains(mouse->position().toPoint())) {
            Picture1_Click();
            // The release is consumed here; every other event goes on to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMojiLine::Picture1_Click() {
    // A cancelled or failed dialog leaves the swatch as it is.
    if (CommonDialog1->ShowColor()) {
        setPicture1Colour(CommonDialog1->Color);
    }
}

void frmMojiLine::setPicture1Colour(Colour colour) {
    // Command1 reads this field, not the palette, so the two must change together.
    picture1Colour_ = colour;
    fill(Picture1, colour);
}

void frmMojiLine::Command1_Click() {
    // The rows count is read before the character is checked; it only counts once the character is
    // present.
    const int rows = RowCount(txtGyo->text());
    const QString character = txtMoji->text();
    // With no character, the message is shown and the method returns before the title or the
    // selection colour is touched.
    if (character.isEmpty()) {
        messages_->Tell(this, QStringLiteral("文字を入力してください。"), QStringLiteral("確認"));
        txtMoji->setFocus();
        return;
    }
    // A columns field that holds no count makes no row, like a rows field of 0.
    const std::optional<int> columns = ColumnCount(txtRetu->text());
    // With rows 0 or a columns field that yields no count, nothing is inserted, but the title and
    // selection colour below are still reset.
    if (rows > 0 && columns) {
        // The rows go in as one edit: the selection is replaced once, one undo step takes the
        // whole block back, and the editing area lays out once.
        setWindowTitle(QString::fromUtf8(Caption) + QString::fromUtf8(BusySuffix));
        // The colour is set before the text, so the block that setSelText puts in carries the
        // swatch colour.
        editor_->setSelColor(picture1Colour_);
        editor_->setSelText(RepeatedRows(character, rows, *columns, Check1->isChecked()));
    }
    setWindowTitle(QString::fromUtf8(Caption));
    // What is typed next has the current text colour again, not the swatch's.
    editor_->setSelColor(textColour_());
}

void frmMojiLine::Command2_Click() {
    // hide fires no close event, so WA_DeleteOnClose does not act and the fields keep their values
    // for the next opening.
    hide();
}

void frmMojiLine::reject() {
    Command2_Click();
}
