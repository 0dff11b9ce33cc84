/*
 * Builds the character-converter dialog and runs its preview. The constructor places the list of
 * conversions in Frame1 and the two grey preview labels in Frame2, then connects list picks to
 * List1_Click and the two buttons to confirm and cancel. Fill puts one text in both labels. Each
 * pick maps the picked row through Entries to a conversion and rewrites LblCvt from LblDef, so
 * LblDef stays the source of every conversion. Command1 writes LblCvt over the editor's selection
 * and accepts; Command2 rejects.
 */
#include "tools/ui/frmMojiCvt.h"

#include "editor/surface/Colour.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/Twips.h"
#include "tools/CharConversion.h"
#include "tools/ui/PickList.h"
#include "tools/ui/PlacedControl.h"
#include "tools/ui/PreviewLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Client size in twips; TwipsSize converts it, and setFixedSize keeps the dialog from being
// resized.
constexpr int ClientWidth = 5655;
constexpr int ClientHeight = 3105;
constexpr Colour LabelBackground = 0xE0E0E0;

// The entries of List1 in order, each with the conversion it picks.
struct Entry {
    const char* caption;
    CharConversion conversion;
};
// List1 is filled from this array in order, and List1_Click indexes it by the picked row, so
// caption and conversion always move together: row 1 is ひらがな変換 and picks CharConversion::Hiragana.
const Entry Entries[] = {
    {"カタカナ変換", CharConversion::Katakana},     {"ひらがな変換", CharConversion::Hiragana},
    {"大文字変換", CharConversion::UpperCase},      {"小文字変換", CharConversion::LowerCase},
    {"先頭大文字変換", CharConversion::ProperCase}, {"全角変換", CharConversion::Wide},
    {"半角変換", CharConversion::Narrow},
};

// One of the two grey preview boxes.
QLabel* makeTextBox(const char* name, const QString& tooltip, const QRect& place, QWidget* parent) {
    auto* label = new PreviewLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(NamedFont(PGothic, 11.25));
    label->setToolTip(tooltip);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(LabelBackground));
    label->setPalette(palette);
    // A QLabel paints no background of its own, so without this the Window colour set above would
    // not show.
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

frmMojiCvt::frmMojiCvt(RichTextBox* editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , editor_(editor) {
    setObjectName(QStringLiteral("frmMojiCvt"));
    setWindowTitle(QStringLiteral("文字コンバータ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsSize(ClientWidth, ClientHeight));

    Frame1 = PlacedControl<QGroupBox>("Frame1", TwipsRect(120, 60, 2655, 2520),
                                      QStringLiteral("変換項目"), this);
    List1 = new PickList(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(120, 300, 2415, 2100));
    List1->setFont(NamedFont(PGothic, 9.75));
    // With single selection, selectedItems holds at most one item, which is why List1_Click only
    // looks at the first.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const Entry& entry : Entries) {
        List1->addItem(QString::fromUtf8(entry.caption));
    }

    Frame2 = PlacedControl<QGroupBox>("Frame2", TwipsRect(2880, 60, 2655, 2520),
                                      QStringLiteral("プレビュー"), this);
    LblDef =
        makeTextBox("LblDef", QStringLiteral("元の文字列"), TwipsRect(120, 300, 2415, 960), Frame2);
    Label1 = new QLabel(QStringLiteral("↓"), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(120, 1260, 2415, 240));
    QFont boldFont = NamedFont(PGothic, 11.25);
    boldFont.setBold(true);
    Label1->setFont(boldFont);
    Label1->setAlignment(Qt::AlignCenter);
    LblCvt = makeTextBox("LblCvt", QStringLiteral("変換後文字列"), TwipsRect(120, 1500, 2415, 900),
                         Frame2);

    Command2 = PlacedControl<QPushButton>("Command2", TwipsRect(3000, 2670, 1215, 375),
                                          QStringLiteral("取り消し"), this);
    Command1 = PlacedControl<QPushButton>("Command1", TwipsRect(4320, 2670, 1215, 375),
                                          QStringLiteral("確定"), this);
    Command1->setDefault(true);
    // Tab goes from the list to the cancel button, then to the confirm button.
    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command1);

    // A pick changes the selection (mouse or keyboard); a click on the entry already picked
    // converts again, which matters after the labels were refilled with that entry highlighted.
    // Focus alone only moves the current row without selecting, and converts nothing.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmMojiCvt::List1_Click);
    // A click on a different entry fires both signals and converts twice with the same result; a
    // click on the entry already selected fires only itemClicked.
    connect(List1, &QListWidget::itemClicked, this, &frmMojiCvt::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMojiCvt::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMojiCvt::Command2_Click);
}

// List1 is left alone, so LblCvt shows the raw text until the next pick, even with an entry still
// highlighted.
void frmMojiCvt::Fill(const QString& text) {
    LblDef->setText(text);
    LblCvt->setText(text);
}

void frmMojiCvt::List1_Click() {
    const QList<QListWidgetItem*> picked = List1->selectedItems();
    // An empty selection, for instance after the selection is cleared, leaves LblCvt as it was.
    if (picked.isEmpty()) {
        return;
    }
    // Always from the unconverted text, so picks one after another never chain.
    const CharConversion conversion = Entries[List1->row(picked.first())].conversion;
    LblCvt->setText(ConvertChars(LblDef->text(), conversion));
}

void frmMojiCvt::Command1_Click() {
    // The text replaces whatever the editor has selected when the button is pressed.
    editor_->setSelText(LblCvt->text());
    accept();
}

void frmMojiCvt::Command2_Click() {
    reject();
}
