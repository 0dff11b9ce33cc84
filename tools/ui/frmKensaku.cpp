/*
 * Builds the find and replace dialog at fixed twip positions and wires it to the editor. Find next
 * searches from the end of the selection and selects the occurrence it finds. Replace searches
 * from the caret and replaces the first occurrence. Replace all replaces every non-overlapping
 * occurrence in the whole text in one call. Each search reads ChkKubetu afresh to choose exact or
 * folded matching.
 */
#include "tools/ui/frmKensaku.h"

#include "editor/surface/Colour.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tools/ui/FindInDocument.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The client area's position and size in twips, turned into pixels by TwipsRect and TwipsSize.
constexpr int ClientLeft = 3765;
constexpr int ClientTop = 6930;
constexpr int ClientWidth = 6885;
constexpr int ClientHeight = 3075;
constexpr Colour Background = 0xC0C0C0;

// Names and positions a control already made with its parent, returning it for use in one
// expression.
template <typename Control> Control* place(Control* control, const char* name, const QRect& where) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(where);
    return control;
}

// A line two pixels wide between two points given in twips (horizontal or vertical); its ends
// reach one pixel past the points, so two lines that meet join at the corner.
QFrame* makeLine(const char* name, int x1, int y1, int x2, int y2, QWidget* parent) {
    auto* line = new QFrame(parent);
    // The points are put in order first, so a line may be given from either end, as Line4 is.
    const QPoint from(Twips(std::min(x1, x2)), Twips(std::min(y1, y2)));
    const QPoint to(Twips(std::max(x1, x2)), Twips(std::max(y1, y2)));
    place(line, name, QRect(from - QPoint(1, 1), to + QPoint(1, 1)));
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

// Two green arrows chasing each other round a circle, on the black face of the swap button.
QIcon swapArrows() {
    constexpr int Size = 20;
    // Drawn on twice as many pixels with a device pixel ratio of 2, so the icon stays sharp.
    QPixmap picture(Size * 2, Size * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x20, 0xD0, 0x40);
    painter.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::FlatCap));
    // A 13-unit circle inset 3.5 on each side leaves room for the arrow heads.
    const QRectF circle(3.5, 3.5, Size - 7, Size - 7);
    for (int half = 0; half < 2; ++half) {
        // An arc of 140 degrees from the top (or the bottom), its head on the far end.
        const int startAngle = half == 0 ? 160 : 340;
        // Angles are in sixteenths of a degree and a negative span runs clockwise: the arcs run
        // 160 to 20 and 340 to 200 degrees.
        painter.drawArc(circle, startAngle * 16, -140 * 16);
        const double end = qDegreesToRadians(double(startAngle - 140));
        // The tip lies on the circle at the arc's end; the sine is subtracted because screen y
        // grows downward.
        const QPointF tip(Size / 2.0 + (Size - 7) / 2.0 * std::cos(end),
                          Size / 2.0 - (Size - 7) / 2.0 * std::sin(end));
        // The head points along the circle, clockwise.
        const QPointF along(std::sin(end), std::cos(end));
        // across is along turned a quarter turn, so the head is a triangle 5 long and 7 wide, its
        // point 3.5 beyond the arc's end.
        const QPointF across(along.y(), -along.x());
        QPainterPath head;
        head.moveTo(tip + along * 3.5);
        head.lineTo(tip - along * 1.5 + across * 3.5);
        head.lineTo(tip - along * 1.5 - across * 3.5);
        head.closeSubpath();
        painter.fillPath(head, green);
    }
    return QIcon(picture);
}

} // namespace

frmKensaku::frmKensaku(RichTextBox* editor, MessageBox& messages, QWidget* parent)
    : QDialog(parent)
    , RitEditor(editor)
    , messages_(messages) {
    setObjectName(QStringLiteral("frmKensaku"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("検索 & 置換"));
    // A title bar with only a close button, and a size the user cannot change.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setGeometry(TwipsRect(ClientLeft, ClientTop, ClientWidth, ClientHeight));
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(Background));
    setPalette(palette);
    setAutoFillBackground(true);
    // The captions in the small Japanese face of dialog windows, so that the long caption of
    // ChkKubetu fits its box.
    setFont(NamedFont(PGothic, 9));

    Label1 = place(new QLabel(QStringLiteral("検索文字列"), this), "Label1",
                   TwipsRect(240, 120, 1215, 255));
    Text1 = place(new QLineEdit(this), "Text1", TwipsRect(360, 480, 4095, 375));
    Label2 = place(new QLabel(QStringLiteral("置換文字列"), this), "Label2",
                   TwipsRect(240, 1080, 1095, 255));
    Text2 = place(new QLineEdit(this), "Text2", TwipsRect(360, 1440, 4095, 375));
    for (QLineEdit* field : {Text1, Text2}) {
        field->setFont(NamedFont(PGothic, 11.25));
    }

    Command5 = place(new QPushButton(this), "Command5", TwipsRect(4560, 960, 375, 375));
    Command5->setIcon(swapArrows());
    Command5->setIconSize(TwipsSize(300, 300));
    Command5->setToolTip(QStringLiteral("入れ替え"));
    QPalette face = Command5->palette();
    face.setColor(QPalette::Button, Qt::black);
    Command5->setPalette(face);
    // Two bent lines run from beside each field to above and below the swap button.
    Line1 = makeLine("Line1", 4560, 600, 4800, 600, this);
    Line2 = makeLine("Line2", 4800, 600, 4800, 840, this);
    Line3 = makeLine("Line3", 4800, 1440, 4800, 1680, this);
    Line4 = makeLine("Line4", 4800, 1680, 4560, 1680, this);

    Command1 = place(new QPushButton(QStringLiteral("検索"), this), "Command1",
                     TwipsRect(5520, 240, 1215, 375));
    // Enter in either field presses this button, running find next.
    Command1->setDefault(true);
    Command2 = place(new QPushButton(QStringLiteral("置換"), this), "Command2",
                     TwipsRect(5520, 840, 1215, 375));
    Command4 = place(new QPushButton(QStringLiteral("全て置換"), this), "Command4",
                     TwipsRect(5520, 1320, 1215, 375));
    Command3 = place(new QPushButton(QStringLiteral("閉じる"), this), "Command3",
                     TwipsRect(5520, 2520, 1215, 375));
    Check4 = place(new QCheckBox(QStringLiteral("先頭から検索する"), this), "Check4",
                   TwipsRect(360, 2160, 3135, 180));
    ChkKubetu =
        place(new QCheckBox(
                  QStringLiteral("大文字と小文字、半角と全角、カナとひらがなの区別をする"), this),
              "ChkKubetu", TwipsRect(360, 2400, 4815, 255));

    // Tab runs down the fields, then the action buttons and the check boxes, with Close last.
    QWidget* const order[] = {Text1,    Text2,  Command1,  Command2, Command4,
                              Command5, Check4, ChkKubetu, Command3};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    Text1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &frmKensaku::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKensaku::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmKensaku::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmKensaku::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &frmKensaku::Command3_Click);
    connect(Check4, &QCheckBox::toggled, this, &frmKensaku::Check4_Click);
    // Form_Load runs after the connections, so ticking Check4 there already moves the document's
    // caret to the top.
    Form_Load();
}

void frmKensaku::Form_Load() {
    Text1->setText(RitEditor->SelText());
    Text1->selectAll();
    // Searching starts at the top: ticking the box puts the document's caret there.
    Check4->setChecked(true);
}

TextSearch::Mode frmKensaku::mode() const {
    // A ticked ChkKubetu keeps case, width and kana apart, so matching is exact; unticked, both
    // sides are folded.
    return ChkKubetu->isChecked() ? TextSearch::Mode::Exact : TextSearch::Mode::Folded;
}

void frmKensaku::focusEditor() {
    // The editor's window is made active before the editor takes focus, so the user can go on
    // typing in the document.
    RitEditor->activateWindow();
    RitEditor->setFocus(Qt::OtherFocusReason);
}

void frmKensaku::Command1_Click() {
    const QString findText = Text1->text();
    // One past the selection's end, 1-based: SelStart 10 with SelLength 3 starts at 14, so a
    // selected occurrence is not found again.
    const int start = RitEditor->SelStart() + RitEditor->SelLength() + 1;
    const int found = FindInDocument(*RitEditor, TextSearch(findText, mode()), start);
    if (found == 0) {
        messages_.Tell(this, QStringLiteral("検索が終わりました。"), QStringLiteral("検索"));
        // Unticked after a search that found nothing, so that ticking it again moves the caret
        // back to the top.
        Check4->setChecked(false);
        return;
    }
    // found is 1-based and SelStart 0-based; the occurrence is as long as the find text because
    // folding keeps lengths.
    RitEditor->setSelStart(found - 1);
    RitEditor->setSelLength(int(findText.size()));
    focusEditor();
}

void frmKensaku::Command2_Click() {
    const QString findText = Text1->text();
    const QString replacement = Text2->text();
    // The first occurrence from the caret on, whatever is selected.
    const int start = RitEditor->SelStart();
    // start + 1 turns the 0-based caret into the 1-based start that FindInDocument takes.
    const int found = FindInDocument(*RitEditor, TextSearch(findText, mode()), start + 1);
    if (found > 0) {
        RitEditor->replaceRanges({{found - 1, int(findText.size())}}, replacement);
    }
    // The message comes whether or not anything was replaced.
    messages_.Tell(this, QStringLiteral("置換が終了しました。"), QStringLiteral("置換"));
    RitEditor->setSelStart(start);
    RitEditor->setSelLength(int(replacement.size()));
    focusEditor();
}

void frmKensaku::Command4_Click() {
    const QString findText = Text1->text();
    QList<RichTextBox::Range> ranges;
    // FindAll gives 0-based, non-overlapping starts, the form that replaceRanges takes, and all of
    // them are replaced in one call.
    for (int start : TextSearch(findText, mode()).FindAll(RitEditor->Text())) {
        ranges.append({start, int(findText.size())});
    }
    RitEditor->replaceRanges(ranges, Text2->text());
    messages_.Tell(this, QStringLiteral("置換が終了しました。"), QStringLiteral("全て置換"));
}

void frmKensaku::Command5_Click() {
    const QString findText = Text1->text();
    Text1->setText(Text2->text());
    Text2->setText(findText);
}

void frmKensaku::Command3_Click() {
    close();
}

void frmKensaku::Check4_Click() {
    if (Check4->isChecked()) {
        // Only ticking acts: it moves the caret to the document's start.
        RitEditor->setSelStart(0);
    }
}
