/*
 * Builds the stamp window and keeps its preview in step with the picks. Three radio buttons in
 * Option1 choose date, time or both, and Kind names their indices. List1 and List2 show the
 * strings of DateFormats and TimeFormats, and a picked caption is used directly as the format. A
 * change of kind enables or disables the two frames, clears the pick of any list the kind
 * excludes, and clears the preview. A list pick renders the preview from the clock through
 * FormatStamp. Command1 inserts the preview as it stands; Command1, Command2 and Esc only hide the
 * window.
 */
#include "tools/ui/frmStamp.h"

#include "editor/surface/Colour.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tools/Clock.h"
#include "tools/StampFormat.h"
#include "tools/ui/PickList.h"
#include "tools/ui/PlacedControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int ClientWidth = 5565;
constexpr int ClientHeight = 4845;
constexpr Colour PreviewBackground = 0xE0E0E0;

// Each value is both an index into Option1 and a value kind() returns.
enum Kind { DateOnly = 0, TimeOnly = 1, DateAndTime = 2 };

// Shown as list captions and read back by pickedFormat as the format itself; how the letters are
// read is up to FormatStamp.
const char* const DateFormats[] = {
    "yy/m/d",       "yy/m/d ddd",   "yyyy/m/d",           "yyyy/m/d ddd",
    "yyyy年m月d日", "ggge年m月d日", "ggge年m月d日 (aaa)", "ggge年m月d日 aaaa",
};
const char* const TimeFormats[] = {
    "h:n",       "h:n:ss",       "h時nn分",    "h時nn分ss秒",
    "AMPM h:nn", "AMPM h時nn分", "AM/PM h:nn", "AM/PM h時nn分",
};

// The parameter only accepts an array of exactly eight strings, so a format table of any other
// length fails to compile.
QListWidget* makeList(const char* name, const char* const (&formats)[8], QWidget* parent) {
    auto* list = new PickList(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(TwipsRect(120, 270, 2235, 2085));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const char* format : formats) {
        list->addItem(QString::fromUtf8(format));
    }
    return list;
}

// The format picked in a list; none picked is the empty format.
QString pickedFormat(const QListWidget* list) {
    const QList<QListWidgetItem*> picked = list->selectedItems();
    // The caption is the format, so editing a caption changes what gets rendered.
    return picked.isEmpty() ? QString() : picked.first()->text();
}

void clearPick(QListWidget* list) {
    list->clearSelection();
    // clearSelection alone keeps the current row; setting it to -1 removes that marker too. The
    // cleared selection fires itemSelectionChanged, and List1_Click or List2_Click then returns
    // because nothing is selected.
    list->setCurrentRow(-1);
}

} // namespace

frmStamp::frmStamp(RichTextBox* editor, std::shared_ptr<const Clock> clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , editor_(editor)
    , clock_(std::move(clock)) {
    setObjectName(QStringLiteral("frmStamp"));
    setWindowTitle(QStringLiteral("スタンプ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));

    QGroupBox* kindFrame = PlacedControl<QGroupBox>("KindFrame", TwipsRect(120, 60, 5325, 675),
                                                    QStringLiteral("種類"), this);
    // A single & in a button caption marks a keyboard shortcut, so && shows one literal ampersand.
    const char* const captions[] = {"日付", "時刻", "日付 && 時刻"};
    const QRect places[] = {TwipsRect(240, 270, 1335, 300), TwipsRect(1920, 270, 1335, 300),
                            TwipsRect(3600, 270, 1605, 300)};
    for (int index = 0; index < 3; ++index) {
        Option1[index] = new QRadioButton(QString::fromUtf8(captions[index]), kindFrame);
        Option1[index]->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        Option1[index]->setGeometry(places[index]);
    }
    // Checked before the connections below exist, so Option1_Click does not run; both frames stay
    // enabled, which fits the default of date and time.
    Option1[DateAndTime]->setChecked(true);

    QGroupBox* formatFrame = PlacedControl<QGroupBox>(
        "FormatFrame", TwipsRect(120, 810, 5325, 2760), QStringLiteral("書式"), this);
    D_Frame = PlacedControl<QGroupBox>("D_Frame", TwipsRect(120, 240, 2475, 2430),
                                       QStringLiteral("日付"), formatFrame);
    List1 = makeList("List1", DateFormats, D_Frame);
    T_Frame = PlacedControl<QGroupBox>("T_Frame", TwipsRect(2730, 240, 2475, 2430),
                                       QStringLiteral("時刻"), formatFrame);
    List2 = makeList("List2", TimeFormats, T_Frame);

    QGroupBox* previewFrame = PlacedControl<QGroupBox>(
        "PreviewFrame", TwipsRect(120, 3630, 5325, 735), QStringLiteral("プレビュー"), this);
    LblPre = new QLabel(previewFrame);
    LblPre->setObjectName(QStringLiteral("LblPre"));
    LblPre->setGeometry(TwipsRect(120, 270, 5085, 360));
    // Plain text, so the rendered stamp is never read as markup.
    LblPre->setTextFormat(Qt::PlainText);
    LblPre->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblPre->setFont(NamedFont(PGothic, 11.25));
    QPalette palette = LblPre->palette();
    palette.setColor(QPalette::Window, ToQColor(PreviewBackground));
    LblPre->setPalette(palette);
    LblPre->setAutoFillBackground(true);

    Command2 = PlacedControl<QPushButton>("Command2", TwipsRect(2880, 4425, 1215, 375),
                                          QStringLiteral("取り消し"), this);
    Command1 = PlacedControl<QPushButton>("Command1", TwipsRect(4230, 4425, 1215, 375),
                                          QStringLiteral("確定"), this);
    Command1->setDefault(true);

    for (int index = 0; index < 3; ++index) {
        // toggled fires on the button losing the check as well as on the one gaining it; filtering
        // on checked runs Option1_Click once per change.
        connect(Option1[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked) {
                Option1_Click(index);
            }
        });
    }
    // A pick changes the selection (mouse or keyboard); a click on the entry already picked
    // renders again with the clock of that moment. Focus alone moves the current row without
    // selecting, and renders nothing.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmStamp::List1_Click);
    connect(List1, &QListWidget::itemClicked, this, &frmStamp::List1_Click);
    connect(List2, &QListWidget::itemSelectionChanged, this, &frmStamp::List2_Click);
    connect(List2, &QListWidget::itemClicked, this, &frmStamp::List2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmStamp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmStamp::Command2_Click);
}

// The buttons share one group box and are auto-exclusive, so at most one is checked; if none is,
// the kind is date and time.
int frmStamp::kind() const {
    for (int index = 0; index < 3; ++index) {
        if (Option1[index]->isChecked()) {
            return index;
        }
    }
    return DateAndTime;
}

void frmStamp::Option1_Click(int index) {
    // For index 1 (TimeOnly), D_Frame is disabled, T_Frame is enabled and List1 loses its pick;
    // for index 2 both frames are enabled and no pick is cleared.
    D_Frame->setEnabled(index != TimeOnly);
    T_Frame->setEnabled(index != DateOnly);
    if (index == DateOnly) {
        clearPick(List2);
    } else if (index == TimeOnly) {
        clearPick(List1);
    }
    // After any change of kind, Command1 inserts empty text until the next pick renders a preview.
    LblPre->clear();
}

void frmStamp::List1_Click() {
    if (!List1->selectedItems().isEmpty()) {
        renderPreview(true);
    }
}

void frmStamp::List2_Click() {
    if (!List2->selectedItems().isEmpty()) {
        renderPreview(false);
    }
}

void frmStamp::renderPreview(bool datePick) {
    // Both parts are formatted on every pick; a list with no pick supplies an empty format.
    const QString date = FormatStamp(clock_->today(), pickedFormat(List1));
    const QString time = FormatStamp(clock_->now(), pickedFormat(List2));
    const int current = kind();
    // For date and time, a pick in either list shows date, two spaces, then time. For DateOnly, a
    // List2 pick leaves the preview unchanged, and for TimeOnly a List1 pick does the same.
    if (current == DateAndTime) {
        LblPre->setText(date + QStringLiteral("  ") + time);
    } else if (datePick && current == DateOnly) {
        LblPre->setText(date);
    } else if (!datePick && current == TimeOnly) {
        LblPre->setText(time);
    }
}

void frmStamp::Command1_Click() {
    // The stamp rendered at the last pick, not a new reading of the clock.
    editor_->setSelText(LblPre->text());
    // Only hidden, so the kind, the picks and the preview are still there at the next opening.
    hide();
}

void frmStamp::Command2_Click() {
    hide();
}

// Esc calls reject, which routes to Command2 so it also just hides.
void frmStamp::reject() {
    Command2_Click();
}
