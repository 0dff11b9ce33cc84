#include "app/frmEditor.h"

#include "app/ColourSwatch.h"
#include "app/DocumentFiles.h"
#include "app/EditingCommands.h"
#include "app/MainStatusBar.h"
#include "app/MainToolbar.h"
#include "app/RecoverySnapshots.h"
#include "calc/CalcCommand.h"
#include "calc/StringCalc.h"
#include "editor/frmAbout.h"
#include "editor/frmPrint.h"
#include "editor/surface/RichTextBox.h"
#include "editor/surface/ShowInFront.h"
#include "editor/surface/Twips.h"
#include "phrases/PhraseTable.h"
#include "phrases/ui/PhraseWindows.h"
#include "phrases/ui/frmHtml.h"
#include "phrases/ui/frmTeikei.h"
#include "tate/ui/TateCommands.h"
#include "tools/ui/MojiCvtCommand.h"
#include "tools/ui/frmKensaku.h"
#include "tools/ui/frmMojiLine.h"
#include "tools/ui/frmStamp.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QWindow>

namespace {

constexpr int ClientWidth = 8640;
constexpr int ClientHeight = 6945;
constexpr int WindowLeft = 3945;
constexpr int WindowTop = 1650;
constexpr int ToolbarHeight = 345;
constexpr int StatusBarHeight = 330;
constexpr int EditorTop = 360;
constexpr int SwatchSize = 255;
constexpr int SwatchTop = 67;
constexpr int SwatchGap = 170;
constexpr int SwatchStep = 350;

} // namespace

frmEditor::frmEditor(EditorServices services, QWidget* parent)
    : QMainWindow(parent)
    , Menu(menuBar())
    , services_(std::move(services))
    , client_(new QWidget(this)) {
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(QStringLiteral("ふみっこ"));
    setWindowIcon(QIcon(QStringLiteral(":/app/app.png")));
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    CommonDialog1 = services_.makeDialog(this);

    Toolbar1 = new MainToolbar(client_);
    StatusBar1 = new MainStatusBar(services_.clock, client_);
    RitEditor = new RichTextBox(client_);
    RitEditor->setObjectName(QStringLiteral("RitEditor"));
    Picture1 =
        new ColourSwatch(QStringLiteral("Picture1"), 0xFFFFFF, QStringLiteral("背景色"), client_);
    Picture2 =
        new ColourSwatch(QStringLiteral("Picture2"), 0x000000, QStringLiteral("文字色"), client_);
    for (ColourSwatch* swatch : {Picture1, Picture2}) {
        swatch->setFixedSize(TwipsSize(SwatchSize, SwatchSize));
        swatch->raise();
    }
    Toolbar1->setFixedHeight(Twips(ToolbarHeight));
    StatusBar1->setFixedHeight(Twips(StatusBarHeight));

    resize(Twips(ClientWidth), Twips(ClientHeight) + menuBar()->sizeHint().height());
    move(Twips(WindowLeft), Twips(WindowTop));
    client_->resize(TwipsSize(ClientWidth, ClientHeight));
    client_->installEventFilter(this);
    Toolbar1->installEventFilter(this);
    editing_ = std::make_unique<EditingCommands>(EditingCommands::Parts{
        this, RitEditor, CommonDialog1.get(), Toolbar1, StatusBar1, Picture1, Picture2});

    files_ = std::make_unique<DocumentFiles>(this, RitEditor, StatusBar1, *CommonDialog1,
                                             *services_.messages);

    tate_ = std::make_unique<TateCommands>(
        TateCommands::Parts{this, RitEditor, CommonDialog1.get(), services_.printer.get(),
                            services_.messages.get(), Menu.mnuTatePrint});

    phrases_ = std::make_unique<PhraseWindows>(
        RitEditor, [this] { return Picture2->colour(); }, PhraseTable::program(), this);

    connectCommands();
    Form_Load();
    Form_Resize();

    recovery_ = std::make_unique<RecoverySnapshots>(
        services_.recoveryFolder,
        RecoverySnapshots::Parts{this, RitEditor, StatusBar1, services_.messages.get(),
                                 files_.get(), &PhraseTable::program(), [this] {
                                     phrases_->Palette()->CaptionPhraseButtons();
                                     phrases_->Registration()->FillTeikeiFields();
                                 }});
    connect(phrases_.get(), &PhraseWindows::PhrasesRegistered, recovery_.get(),
            &RecoverySnapshots::phrasesRegistered);
    // Before the window takes input: work a crashed run left behind is offered back first.
    recovery_->offerRestore();
}

frmEditor::~frmEditor() = default;

QString frmEditor::DocPath() const {
    return files_->docPath();
}

void frmEditor::OpenFromCommandLine(const QString& path) {
    files_->OpenNamed(path);
}

void frmEditor::connectCommands() {
    const auto route = [this](QAction* action, void (frmEditor::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    route(Menu.mnuNew, &frmEditor::mnuNew_Click);
    route(Menu.mnuOpen, &frmEditor::mnuOpen_Click);
    route(Menu.mnuSave, &frmEditor::mnuSave_Click);
    route(Menu.mnuPrint, &frmEditor::mnuPrint_Click);
    route(Menu.mnuTatePrint, &frmEditor::mnuTatePrint_Click);
    route(Menu.mnuEnd, &frmEditor::mnuEnd_Click);
    route(Menu.mnuCut, &frmEditor::mnuCut_Click);
    route(Menu.mnuCopy, &frmEditor::mnuCopy_Click);
    route(Menu.mnuPaste, &frmEditor::mnuPaste_Click);
    route(Menu.mnuDeleteAll, &frmEditor::mnuDeleteAll_Click);
    route(Menu.mnuDeleteSelect, &frmEditor::mnuDeleteSelect_Click);
    route(Menu.mnu_Search, &frmEditor::mnu_Search_Click);
    route(Menu.mnuAllCatch, &frmEditor::mnuAllCatch_Click);
    route(Menu.mnu_color_haikei, &frmEditor::mnu_color_haikei_Click);
    route(Menu.mnu_color_moji, &frmEditor::mnu_color_moji_Click);
    route(Menu.mnuFont, &frmEditor::mnuFont_Click);
    route(Menu.mnu_Refre, &frmEditor::mnu_Refre_Click);
    route(Menu.mnu_dis_top, &frmEditor::mnu_dis_top_Click);
    route(Menu.mnu_dis_tate, &frmEditor::mnu_dis_tate_Click);
    route(Menu.mnu_Stamp, &frmEditor::mnu_Stamp_Click);
    route(Menu.mnu_Moji, &frmEditor::mnu_Moji_Click);
    route(Menu.mnuMoji_ren, &frmEditor::mnuMoji_ren_Click);
    route(Menu.mnu_Keisan, &frmEditor::mnu_Keisan_Click);
    route(Menu.mnu_Tag, &frmEditor::mnu_Tag_Click);
    route(Menu.mnuAbout, &frmEditor::mnuAbout_Click);

    connect(Toolbar1, &MainToolbar::ButtonClick, this, &frmEditor::Toolbar1_ButtonClick);
    connect(Picture1, &ColourSwatch::Click, this, &frmEditor::Picture1_Click);
    connect(Picture2, &ColourSwatch::Click, this, &frmEditor::Picture2_Click);
    connect(RitEditor, &RichTextBox::Change, this, &frmEditor::RitEditor_Change);
    connect(RitEditor, &RichTextBox::KeyDown, this, &frmEditor::RitEditor_KeyDown);
    connect(RitEditor, &RichTextBox::DropFiles, this, &frmEditor::RitEditor_OLEDragDrop);
}

void frmEditor::Form_Load() {
    mojiCvt_ = new MojiCvtCommand(RitEditor, services_.messages, this);
    mojiCvt_->Load();
    phrases_->Registration(); // created hidden, its fields filled from the table
    RitEditor->setText(QString());
    RitEditor->move(0, Toolbar1->height());
    Menu.mnu_dis_top->setChecked(false);
    StatusBar1->setPanelText(MainStatusBar::Panel::Path, QStringLiteral("(無題)"));
    documentEmpty_ = false;
    RitEditor_Change();
    LoadPhraseTable();
}

// The phrases come from the settings file of the directory that is current at start-up, which
// stays their place for the whole run.
void frmEditor::LoadPhraseTable() {
    PName = QDir::currentPath();
    ReadPhraseTable(PhraseSettingsPath(PName), PhraseTable::program());
    phrases_->Palette()->CaptionPhraseButtons();
    phrases_->Registration()->FillTeikeiFields();
}

// A file that cannot be written is named with the reason, and so is one the disk did not confirm;
// the exit goes on.
void frmEditor::SavePhraseTable() {
    const QString path = PhraseSettingsPath(PName);
    const QString shown = QDir::toNativeSeparators(path);
    QString reason;
    QString warning;
    if (!WritePhraseTable(path, PhraseTable::program(), &reason, &warning)) {
        services_.messages->Tell(
            this, QStringLiteral("定形文を %1 に保存できませんでした。\r\n%2").arg(shown, reason),
            QStringLiteral("確認"));
    } else if (!warning.isEmpty()) {
        services_.messages->Caution(
            this,
            QStringLiteral("定形文を %1 に保存しましたが、ディスクからの確認がありません。\r\n%2")
                .arg(shown, warning),
            QStringLiteral("確認"));
    }
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (watched == Toolbar1 &&
               (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
        // The bar lays out its entries only once it is shown, and again whenever they change.
        placeSwatches();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEditor::Form_Resize() {
    // The toolbar and the status bar are docked at the top and the bottom of the client area.
    const int width = client_->width();
    const int height = client_->height();
    Toolbar1->setGeometry(0, 0, width, Toolbar1->height());
    StatusBar1->setGeometry(0, height - StatusBar1->height(), width, StatusBar1->height());
    placeSwatches();

    RitEditor->resize(width, RitEditor->height());
    RitEditor->move(0, Twips(EditorTop));
    const int editorHeight = height - Toolbar1->height() - StatusBar1->height();
    if (editorHeight <= 0) {
        return; // too small for the editing area: the remaining steps are skipped
    }
    RitEditor->resize(width, editorHeight);
    RitEditor->setRightMargin(PixelsToTwips(width));
}

void frmEditor::RitEditor_Change() {
    const int length = RitEditor->TextLength();
    StatusBar1->setPanelText(MainStatusBar::Panel::CharacterCount,
                             QStringLiteral("文字数: %1").arg(length));

    const bool empty = length == 0;
    if (empty == documentEmpty_) {
        return; // the states and the swatches already stand as this content needs
    }
    documentEmpty_ = empty;
    for (QAction* command : Menu.needingText()) {
        command->setEnabled(!empty);
    }
    Toolbar1->setDocumentEmpty(empty);
    placeSwatches();
}

void frmEditor::placeSwatches() {
    const int left = Toolbar1->markerLeft() + Twips(SwatchGap);
    Picture1->move(left, Twips(SwatchTop));
    Picture2->move(left + Twips(SwatchStep), Twips(SwatchTop));
}

void frmEditor::RitEditor_KeyDown(int keyCode, int) {
    // Tab, whatever the shift state, puts one tab character in place of the selection.
    if (keyCode == Qt::Key_Tab || keyCode == Qt::Key_Backtab) {
        RitEditor->setSelText(QStringLiteral("\t"));
    }
}

void frmEditor::Toolbar1_ButtonClick(const QString& key) {
    // A button that does what a menu entry does triggers that entry, so the two never drift
    // apart; the alignment buttons have no menu entry.
    const std::pair<const char*, QAction*> sameAsMenu[] = {
        {"New", Menu.mnuNew},     {"Open", Menu.mnuOpen},     {"Save", Menu.mnuSave},
        {"Print", Menu.mnuPrint}, {"Cut", Menu.mnuCut},       {"Copy", Menu.mnuCopy},
        {"Paste", Menu.mnuPaste}, {"Font", Menu.mnuFont},     {"Seach", Menu.mnu_Search},
        {"time", Menu.mnu_Stamp}, {"moji_cv", Menu.mnu_Moji}, {"moji_ren", Menu.mnuMoji_ren},
        {"sun", Menu.mnu_Keisan},
    };
    for (const auto& [name, command] : sameAsMenu) {
        if (key == QLatin1String(name)) {
            command->trigger();
            return;
        }
    }
    const std::pair<const char*, RichTextBox::Alignment> alignments[] = {
        {"Left", RichTextBox::Alignment::Left},
        {"Center", RichTextBox::Alignment::Centre},
        {"Right", RichTextBox::Alignment::Right},
    };
    for (const auto& [name, alignment] : alignments) {
        if (key == QLatin1String(name)) {
            RitEditor->setSelAlignment(alignment);
            return;
        }
    }
}

void frmEditor::mnu_dis_top_Click() {
    // The action has already inverted its check mark; the window follows it.
    placeTopmost(Menu.mnu_dis_top->isChecked());
}

void frmEditor::placeTopmost(bool topmost) {
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == topmost) {
        return;
    }
    const Qt::WindowFlags flags = topmost ? windowFlags() | Qt::WindowStaysOnTopHint
                                          : windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (QWindow* native = windowHandle()) {
        // The window system's window stays the same one: made anew, it would lose its place,
        // and the tool windows would still name the old one as their owner.
        overrideWindowFlags(flags);
        native->setFlags(flags);
        show();
        return;
    }
    setWindowFlags(flags);
}

void frmEditor::mnuNew_Click() {
    files_->New();
}

void frmEditor::mnuOpen_Click() {
    files_->Open();
}

void frmEditor::mnuSave_Click() {
    files_->SaveAs();
}

void frmEditor::RitEditor_OLEDragDrop(const QStringList& paths) {
    files_->Drop(paths);
}

void frmEditor::mnu_Keisan_Click() {
    if (RitEditor->SelLength() == 0) {
        return;
    }
    if (!calc_) {
        // The window stays responsive during a long evaluation.
        calc_ = std::make_unique<StringCalc>();
        calc_->setEventPump([] { QCoreApplication::processEvents(); });
    }
    const QPointer<frmEditor> alive(this);
    const QString result = CalculationText(*calc_, RitEditor->SelText());
    if (alive && !result.isNull()) {
        RitEditor->setSelText(result); // over whatever is selected now
    }
}

void frmEditor::mnuEnd_Click() {
    close();
}

void frmEditor::closeEvent(QCloseEvent* event) {
    if (!files_->AskLosingChanges(QStringLiteral("終了しますか？"), QStringLiteral("確認"))) {
        event->ignore();
        return;
    }
    event->accept();
    recovery_->orderlyExit();
    SavePhraseTable();
    delete about_;
    // The program ends at once: the other windows go with it without their own close handling.
    QCoreApplication::quit();
}

void frmEditor::mnuCut_Click() {
    editing_->Cut();
}

void frmEditor::mnuCopy_Click() {
    editing_->Copy();
}

void frmEditor::mnuPaste_Click() {
    editing_->Paste();
}

void frmEditor::mnuDeleteAll_Click() {
    editing_->DeleteAll();
}

void frmEditor::mnuDeleteSelect_Click() {
    editing_->DeleteSelection();
}

void frmEditor::mnuAllCatch_Click() {
    editing_->SelectAll();
}

void frmEditor::mnu_color_haikei_Click() {
    editing_->BackgroundColour();
}

void frmEditor::Picture1_Click() {
    editing_->BackgroundColour();
}

void frmEditor::mnu_color_moji_Click() {
    editing_->TextColour();
}

void frmEditor::Picture2_Click() {
    editing_->TextColour();
}

void frmEditor::mnuFont_Click() {
    editing_->Font();
}

void frmEditor::mnu_Refre_Click() {
    editing_->ScreenRefresh(files_->docPath());
}

void frmEditor::leaveTopmost() {
    // The windows of Print and About must not open hidden behind this one.
    placeTopmost(false);
    Menu.mnu_dis_top->setChecked(false);
}

void frmEditor::mnuPrint_Click() {
    leaveTopmost();
    if (print_) {
        // Still there after a failed printer dialog: brought forward as it is.
        print_->raise();
        print_->activateWindow();
        return;
    }
    auto* form = new frmPrint(*CommonDialog1, *RitEditor, *services_.printer, this);
    if (form->Form_Load()) {
        print_ = form;
        form->show();
    } else {
        delete form;
    }
}

void frmEditor::mnuTatePrint_Click() {
    leaveTopmost();
    tate_->Print();
}

void frmEditor::mnu_dis_tate_Click() {
    leaveTopmost();
    tate_->ShowPreview();
}

void frmEditor::mnuAbout_Click() {
    leaveTopmost();
    if (!about_) {
        about_ = new frmAbout(*services_.opener, *services_.messages, this);
    }
    ShowInFront(about_);
}

void frmEditor::mnu_Moji_Click() {
    mojiCvt_->Run();
}

void frmEditor::mnu_Search_Click() {
    // One search window at a time: a second command only brings it to the front as it is.
    if (!kensaku_) {
        kensaku_ = new frmKensaku(RitEditor, *services_.messages, this);
    }
    ShowInFront(kensaku_);
}

void frmEditor::mnu_Tag_Click() {
    phrases_->ShowPalette();
}

void frmEditor::mnu_Stamp_Click() {
    // Created at the first use and kept while hidden, so it opens again as it was left.
    if (!stamp_) {
        stamp_ = new frmStamp(RitEditor, services_.clock, this);
    }
    ShowInFront(stamp_);
}

void frmEditor::mnuMoji_ren_Click() {
    // Modal: the main window takes no input until it is hidden or closed.
    if (!mojiLine_) {
        mojiLine_ = new frmMojiLine(
            RitEditor, [this] { return Picture2->colour(); }, services_.messages,
            services_.makeDialog, this);
    }
    ShowInFront(mojiLine_);
}
