#pragma once

#include "editor/formats/Rtf.h"
#include "editor/formats/TextEncoding.h"
#include "editor/surface/Colour.h"
#include "editor/surface/ParagraphJoins.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <memory>
#include <optional>

// The editing area: one rich-text document shown by a plain-text view with per-paragraph
// alignment. Everything the program does to the document goes through the operations below.
//
// Positions seen from outside count UTF-16 units with every line break as CR LF, two units, so a
// position found in Text() can be selected directly. The document itself counts a block break as
// one; the mapping between the two is a binary search over block numbers, O(log n).
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // The shift state passed with KeyDown, as bits.
    enum ShiftBits { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole content as plain text, lines joined by CR LF. Setting it drops all formatting.
    QString Text() const;
    void setText(const QString& text);
    // The length of Text(), from the document's counts without building the text.
    int TextLength() const;

    QString SelText() const;
    // Removes the whole content in one edit that undo takes back; what is typed next carries no
    // formatting.
    void clearText();
    // Drops every character format and paragraph alignment of the text, in one edit that undo
    // takes back. The text stays; the caret goes to the start with nothing selected.
    void clearFormatting();

    // Replaces the selection (or inserts at the caret) in one edit, in the colour last given to
    // setSelColor; the caret ends behind the new text with nothing selected.
    void setSelText(const QString& text);
    // Replaces the selection (or inserts at the caret) in one edit, in the formatting that typing
    // would give the new text there rather than in setSelColor's colour: the format of the first
    // selected character, or with nothing selected the one standing at the caret (a colour just
    // given to setSelColor included). The caret ends behind the new text with nothing selected.
    void setSelTextAsTyped(const QString& text);

    // The selection for the clipboard: its plain text, and the paragraph formats of its lines,
    // which a paste inside the program gives back.
    QMimeData* SelectionData() const;
    // Replaces the selection with the data's plain text (or the text of its RTF) as setSelText
    // does; lines copied inside the program keep their paragraph formats. False: nothing to paste.
    bool PasteFrom(const QMimeData* source);

    // A stretch of Text(): where it starts and how many units it spans (line breaks count two).
    struct Range {
        int start;
        int length;
    };
    // Replaces each range, given in ascending order and not overlapping, by text, all in one edit
    // (one undo step). Each copy takes the character format of the first character it replaces;
    // everything outside the ranges keeps its format, and the selection stays with the text
    // around it.
    void replaceRanges(const QList<Range>& ranges, const QString& text);

    int SelStart() const;
    void setSelStart(int start); // collapses the selection there
    int SelLength() const;
    void setSelLength(int length); // extends the selection from SelStart

    // Colours the selection; with none, what is typed or inserted next.
    void setSelColor(Colour colour);
    Colour SelColor() const { return selColour_; }

    // Reads over a selection whose characters differ give no value.
    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const;
    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    void setSelBold(bool bold);
    void setSelItalic(bool italic);
    void setSelUnderline(bool underline);

    // Paragraph alignment, with the numbers the area has always taken for it.
    enum class Alignment { Left = 0, Right = 1, Centre = 2 };
    // Aligns the paragraphs the selection touches.
    void setSelAlignment(Alignment alignment);

    void setBackColor(Colour colour);
    Colour BackColor() const { return backColour_; }

    // Lines wrap at this width, or at the area's own width where that is narrower.
    void setRightMargin(int twips);

    // The base font of the area, which no command changes.
    QFont baseFont() const;

    // Document file kinds: RTF, and plain text in the document's text encoding.
    enum class FileKind { Rtf = 0, Text = 1 };
    // Replaces the whole content with the file's, as one change that no undo takes back. The file
    // is read into a new document that then takes the old one's place (and the old one is
    // deleted): follow the document through the area's own signals, not the document's. Only a
    // regular file is read (see ReadDocumentBytes). A file whose document the memory the program
    // can still get would not hold is refused, naming its size, before or while it is read in. On
    // failure, running out of memory included, the content stays as it was and *error says why. A
    // text file's encoding, byte order mark and line breaks are detected and become the document's
    // text encoding; an RTF file sets it back to code page 932 with CR LF.
    bool LoadFile(const QString& path, FileKind kind, QString* error = nullptr);
    // The same with RTF the program holds (a recovery snapshot's, say) in place of a file.
    bool LoadRtf(QByteArray rtf, QString* error = nullptr);
    // Writes the whole content, a text file in the document's text encoding, through SafeFileWrite:
    // a failure leaves any earlier file whole, with false and *error saying why. True when the new
    // file is in place; if the disk did not confirm the folder's record of it, *warning says so
    // (the file is saved, but could be lost to a power cut).
    bool SaveFile(const QString& path, FileKind kind, QString* error = nullptr,
                  QString* warning = nullptr);
    // How the document is written as plain text: code page 932 with CR LF until a text file is
    // read or another encoding is given.
    const TextEncoding& textEncoding() const { return textEncoding_; }
    // What the RTF file last read held that the area cannot (pictures, tables, ...): kept until
    // the content is replaced by setText or another file, or forgotten once the user has saved
    // without it.
    const RtfDropped& droppedParts() const { return droppedParts_; }
    void forgetDroppedParts() { droppedParts_ = RtfDropped(); }
    void setTextEncoding(const TextEncoding& encoding) { textEncoding_ = encoding; }

    // Draws the visible text again.
    void Refresh();

    // The text between two document positions, lines joined by CR LF as in Text().
    QString documentText(int from, int to) const;

    // External positions (line breaks counted as two) to document positions and back.
    int toDocumentPosition(int external) const;
    int toExternalPosition(int position) const;

signals:
    // After every change of content, typed or made by the operations above.
    void Change();
    // Before the area handles a key: the Qt key code and the ShiftBits held.
    void KeyDown(int keyCode, int shift);
    // Local files were dropped on the area, in order; the area opens nothing itself. A drop of
    // text without files is inserted by the area where it falls, as a copy.
    void DropFiles(const QStringList& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void acceptDrag(QDropEvent* event);
    bool toggleFormatKey(QKeyEvent* event);
    template <typename T, typename Read> std::optional<T> uniformOverSelection(Read read) const;
    QFont resolvedFont(const QTextCharFormat& format) const;
    void mergeFormat(const QTextCharFormat& format);
    void applyRightMargin();
    void prepareDocument(QTextDocument& document) const;
    // Puts the document in the view and gives back the one it showed, no longer the view's.
    std::unique_ptr<QTextDocument> swapDocument(std::unique_ptr<QTextDocument> next,
                                                Qt::ScrollBarPolicy scrollBar);
    // Shows a document filled while it was in the view, quiet, as one just read.
    void showDocument(QTextDocument* shown);
    void insertPasted(const QString& text, const QMimeData* source, bool inSelColour);
    bool loadBytes(QByteArray bytes, FileKind kind, QString* error);
    void settleInserted(int from, int to);
    void followJoins();
    void contentsChanged(int from, int removed, int added);
    void keepBreakBefore(std::optional<bool> continued, int from);
    void keyOverJoins(QKeyEvent* event);

    TextEncoding textEncoding_;
    RtfDropped droppedParts_;
    ParagraphJoins joins_;
    int redoSteps_ = 0; // the shown document's, after the last change
    Colour selColour_ = 0x000000;
    Colour backColour_ = 0xFFFFFF;
    int rightMarginPixels_ = 0;
};
