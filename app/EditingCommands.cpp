#include "app/EditingCommands.h"

#include "app/ColourSwatch.h"
#include "app/MainStatusBar.h"
#include "editor/surface/CommonDialog.h"
#include "editor/surface/RichTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <optional>

namespace {

// The four font properties of the dialog, compared as a whole.
struct DialogFont {
    QString name;
    double size;
    bool bold;
    bool italic;

    static DialogFont of(const CommonDialog& dialog) {
        return {dialog.FontName, dialog.FontSize, dialog.FontBold, dialog.FontItalic};
    }
    bool operator==(const DialogFont&) const = default;
};

void putOnClipboard(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

} // namespace

EditingCommands::EditingCommands(const Parts& parts)
    : parts_(parts) {}

void EditingCommands::Cut() {
    if (parts_.editor->SelLength() <= 0) {
        return;
    }
    putOnClipboard(parts_.editor->SelectionData());
    parts_.editor->setSelText(QString());
}

void EditingCommands::Copy() {
    if (parts_.editor->SelLength() <= 0) {
        return;
    }
    putOnClipboard(parts_.editor->SelectionData());
}

void EditingCommands::Paste() {
    parts_.editor->PasteFrom(QGuiApplication::clipboard()->mimeData());
}

void EditingCommands::DeleteAll() {
    parts_.editor->clearText();
}

void EditingCommands::DeleteSelection() {
    parts_.editor->setSelText(QString());
}

void EditingCommands::SelectAll() {
    parts_.editor->setSelStart(0);
    parts_.editor->setSelLength(parts_.editor->TextLength());
}

void EditingCommands::BackgroundColour() {
    if (!parts_.dialog->ShowColor()) {
        return;
    }
    parts_.editor->setBackColor(parts_.dialog->Color);
    parts_.backSwatch->setColour(parts_.dialog->Color);
    parts_.editor->setFocus(Qt::OtherFocusReason);
}

void EditingCommands::TextColour() {
    if (!parts_.dialog->ShowColor()) {
        return;
    }
    parts_.editor->setSelColor(parts_.dialog->Color);
    parts_.textSwatch->setColour(parts_.dialog->Color);
    parts_.editor->setFocus(Qt::OtherFocusReason);
}

void EditingCommands::Font() {
    CommonDialog& dialog = *parts_.dialog;
    dialog.Flags =
        CommonDialog::ScreenFonts | CommonDialog::PrinterFonts | CommonDialog::ApplyButton;
    // The font the text has, when the selection has one: a choice equal to it changes nothing.
    std::optional<DialogFont> current;
    if (takeStartingFont()) {
        current = DialogFont::of(dialog);
    } else {
        // A selection that mixes fonts has no one font to start from: the font chosen goes to
        // the whole text.
        SelectAll();
    }
    bool applied = false;
    const auto apply = [&] {
        if (current == DialogFont::of(dialog)) {
            return;
        }
        if (parts_.editor->SelLength() == 0) {
            SelectAll();
        }
        applyDialogFont();
        current = DialogFont::of(dialog);
        applied = true;
    };
    dialog.OnApply = apply;
    const bool chosen = dialog.ShowFont();
    dialog.OnApply = nullptr;
    if (!chosen) {
        return;
    }
    apply();
    if (!applied) {
        return;
    }
    placeCaretBehindFirstCharacter();
    parts_.editor->Refresh();
}

bool EditingCommands::takeStartingFont() {
    // Read in this order, each value given to the dialog as soon as it is read, so a mixed value
    // leaves the dialog with the ones before it.
    CommonDialog& dialog = *parts_.dialog;
    const RichTextBox& editor = *parts_.editor;
    const std::optional<QString> name = editor.SelFontName();
    if (!name) {
        return false;
    }
    dialog.FontName = *name;
    const std::optional<bool> italic = editor.SelItalic();
    if (!italic) {
        return false;
    }
    dialog.FontItalic = *italic;
    const std::optional<bool> bold = editor.SelBold();
    if (!bold) {
        return false;
    }
    dialog.FontBold = *bold;
    const std::optional<double> size = editor.SelFontSize();
    if (!size) {
        return false;
    }
    dialog.FontSize = *size;
    return true;
}

void EditingCommands::applyDialogFont() {
    // One edit, so one undo takes the whole font change back.
    const CommonDialog& dialog = *parts_.dialog;
    RichTextBox& editor = *parts_.editor;
    QTextCursor edit(editor.document());
    edit.beginEditBlock();
    if (!dialog.FontName.isEmpty()) {
        editor.setSelFontName(dialog.FontName);
    }
    editor.setSelItalic(dialog.FontItalic);
    editor.setSelBold(dialog.FontBold);
    if (dialog.FontSize > 0) {
        editor.setSelFontSize(dialog.FontSize);
    }
    edit.endEditBlock();
}

void EditingCommands::placeCaretBehindFirstCharacter() {
    // Behind the first character as the user sees it, so a surrogate pair or a base letter with
    // its marks is never split. An empty first line keeps the caret at its end, position 0.
    RichTextBox& editor = *parts_.editor;
    QTextCursor first(editor.document());
    if (first.block().length() > 1) {
        first.movePosition(QTextCursor::NextCharacter);
    }
    editor.setSelStart(editor.toExternalPosition(first.position()));
}

void EditingCommands::ScreenRefresh(const QString& docPath) {
    // One undo step brings the formatting back; the background belongs to the area and stays.
    parts_.editor->clearFormatting();
    // A busy pointer that a failed load or save left behind ends here. The editing area keeps its
    // I-beam.
    parts_.window->setCursor(Qt::ArrowCursor);
    parts_.toolbar->setCursor(Qt::ArrowCursor);
    parts_.statusBar->setPanelText(MainStatusBar::Panel::Path, docPath);
}
