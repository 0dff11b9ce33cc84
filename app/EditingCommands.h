#pragma once

class ColourSwatch;
class CommonDialog;
class MainStatusBar;
class QString;
class QWidget;
class RichTextBox;

// The commands of the Edit, Format and View menus that work on the editing area: the clipboard,
// deleting, selecting all, the background and text colours, the font and the screen refresh.
// None of them asks before it acts; a cancelled dialog ends its command with nothing changed.
class EditingCommands {
public:
    // The parts of the main window the commands read and change.
    struct Parts {
        QWidget* window;
        RichTextBox* editor;
        CommonDialog* dialog;
        QWidget* toolbar;
        MainStatusBar* statusBar;
        ColourSwatch* backSwatch; // shows the area's background colour
        ColourSwatch* textSwatch; // shows the current text colour
    };

    explicit EditingCommands(const Parts& parts);

    // The selection goes to the clipboard as plain text, with its lines' paragraph formats for a
    // paste inside the program; with nothing selected, nothing happens and the clipboard keeps
    // what it held.
    void Cut();
    void Copy();
    // The clipboard's plain text, or the text of its RTF, in place of the selection, in the
    // current text colour; lines copied inside the program keep their paragraph formats.
    void Paste();
    // Empties the document in one undo step.
    void DeleteAll();
    void DeleteSelection();
    void SelectAll();

    void BackgroundColour();
    // With nothing selected, sets the colour of what is typed or inserted next.
    void TextColour();
    // The font dialog starts from the selection's font. The chosen font goes to the selection, or
    // to the whole text when nothing is selected or when the selection mixes fonts; the caret
    // then stands behind the first character. Apply in the dialog does the same at once, leaving
    // the dialog open. A choice equal to the font the selection has changes nothing at all.
    void Font();

    // Drops every colour, font and alignment of the text in one undo step (the background stays),
    // sets the
    // window's and the toolbar's mouse pointers to the arrow and shows the document's path in
    // panel 1.
    void ScreenRefresh(const QString& docPath);

private:
    bool takeStartingFont();
    void applyDialogFont();
    void placeCaretBehindFirstCharacter();

    Parts parts_;
};
