#include "editor/surface/RichTextBox.h"

#include "editor/formats/FileWriteMessage.h"
#include "editor/formats/ParagraphPieces.h"
#include "editor/formats/Rtf.h"
#include "editor/formats/SafeFileWrite.h"
#include "editor/surface/AlignedLayout.h"
#include "editor/surface/CopiedParagraphs.h"
#include "editor/surface/DocumentBytes.h"
#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/LoadBudget.h"
#include "editor/surface/PastableText.h"
#include "editor/surface/Twips.h"

#include <QSignalBlocker>

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr double BaseFontPoints = 11.25;
// More characters than the largest window shows at once, even in small type.
constexpr int SurelyScrollingCharacters = 100'000;

// Text arriving from anywhere ends its lines with CR LF, CR, LF, U+2028 or U+2029. Inserting text
// makes blocks of all of them but U+2028, which would otherwise stay a soft break inside a line.
QString withBlockBreaks(QString text) {
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Fills an empty document with a text file's text, decoded a piece at a time into one edit
// without undo, so the file never stands decoded whole beside the document; the bytes of each
// piece go back to the system once it is in.
TextEncoding fillWithText(QTextDocument& document, QByteArray& bytes) {
    TextFileDecoder decoder(bytes);
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QString piece;
    while (decoder.next(piece)) {
        cursor.insertText(withBlockBreaks(std::move(piece)));
        piece = QString();
        ReleaseReadBytes(bytes, decoder.consumed());
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
    return decoder.encoding();
}

QFont programBaseFont() {
    return NamedFont(PGothic, BaseFontPoints);
}

void setReason(QString* error, const QString& reason) {
    if (error) {
        *error = reason;
    }
}

QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= RichTextBox::ShiftKey;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= RichTextBox::CtrlKey;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= RichTextBox::AltKey;
    }
    return bits;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    setFont(programBaseFont());
    prepareDocument(*document());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAcceptDrops(true);
    setBackColor(backColour_);
    followJoins();
    connect(this, &QPlainTextEdit::textChanged, this, &RichTextBox::Change);
}

void RichTextBox::followJoins() {
    redoSteps_ = document()->availableRedoSteps();
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::contentsChanged,
            Qt::UniqueConnection);
}

void RichTextBox::contentsChanged(int from, int removed, int added) {
    QTextDocument& shown = *document();
    // An undo puts back formats of its own; only new edits are looked at.
    const bool undone = shown.availableRedoSteps() > redoSteps_;
    redoSteps_ = shown.availableRedoSteps();
    if (!undone) {
        keepBreakBefore(joins_.continuedBefore(shown, from, removed, added), from);
    }
    joins_.changed(shown, from, removed, added);
}

// A removal that takes a whole line leaves the line after it with that line's format (the
// document drops the emptied block, not the later one). The break before the place of the change
// is no part of it: the line there stays a piece of the paragraph before it, or a paragraph of its
// own, as the line there was. Part of the same undo step.
void RichTextBox::keepBreakBefore(std::optional<bool> continued, int from) {
    const QTextBlock block = document()->findBlock(from);
    if (!continued || *continued == ParagraphPieces::Continues(block)) {
        return;
    }
    QTextBlockFormat format = block.blockFormat();
    ParagraphPieces::SetContinues(format, *continued);
    QTextCursor cursor(block);
    cursor.joinPreviousEditBlock();
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
}

QString RichTextBox::Text() const {
    return joins_.external(*document(), document()->toRawText(), 0);
}

void RichTextBox::setText(const QString& text) {
    // The new text carries no formatting: the view would otherwise give all of it the format
    // standing at the caret.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
    setPlainText(withBlockBreaks(text));
    const bool pieces = ParagraphPieces::Split(*document(), 0, document()->characterCount());
    if (pieces) {
        // Cutting the text into pieces is no edit to undo.
        document()->clearUndoRedoStacks();
    }
    joins_.reset(*document(), pieces);
    // The view clears the document's modified flag at the end without saying so; say it.
    emit document()->modificationChanged(document()->isModified());
    droppedParts_ = RtfDropped();
}

void RichTextBox::clearText() {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The one block left keeps the first block's formats otherwise.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.endEditBlock();
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
}

void RichTextBox::clearFormatting() {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QList<int> joins = joins_.of(*document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(QTextCharFormat());
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    // The pieces of long paragraphs stay joined.
    QTextBlockFormat piece;
    ParagraphPieces::SetContinues(piece, true);
    for (const int join : joins) {
        cursor.setPosition(join + 1);
        cursor.setBlockFormat(piece);
    }
    cursor.endEditBlock();
    QTextCursor start(document());
    start.setCharFormat(QTextCharFormat());
    setTextCursor(start);
}

int RichTextBox::TextLength() const {
    return joins_.externalLength(*document());
}

QString RichTextBox::documentText(int from, int to) const {
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return joins_.external(*document(), cursor.selectedText(), from);
}

QString RichTextBox::SelText() const {
    const QTextCursor cursor = textCursor();
    return joins_.external(*document(), cursor.selectedText(), cursor.selectionStart());
}

void RichTextBox::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextCharFormat format = cursor.charFormat();
    format.setForeground(ToQColor(selColour_));
    const int from = cursor.position();
    cursor.insertText(withBlockBreaks(text), format);
    settleInserted(from, cursor.position());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichTextBox::replaceRanges(const QList<Range>& ranges, const QString& text) {
    if (ranges.isEmpty()) {
        return;
    }
    // The document positions of every range's start and end, in one walk down the blocks while
    // the document is as it was (the ranges ascend). A block's external start is its position
    // plus two units for each line break before it, less one for each join; a position between CR
    // and LF, or past the end, is the end of its line.
    QList<std::pair<int, int>> spans;
    spans.reserve(ranges.size());
    const QList<int>& joins = joins_.of(*document());
    auto join = joins.cbegin();
    QTextBlock block = document()->firstBlock();
    int position = 0;
    int external = 0;
    const auto toDocument = [&](int target) {
        while (block.next().isValid()) {
            const int end = position + block.length() - 1;
            while (join != joins.cend() && *join < end) {
                ++join;
            }
            const int next =
                external + block.length() - 1 + (join != joins.cend() && *join == end ? 0 : 2);
            if (next > target) {
                break;
            }
            external = next;
            position += block.length();
            block = block.next();
        }
        return position + std::clamp(target - external, 0, block.length() - 1);
    };
    for (const Range& range : ranges) {
        const int start = toDocument(range.start);
        spans.append({start, toDocument(range.start + range.length)});
    }

    const QString inserted = withBlockBreaks(text);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // From the last range to the first, so that the ranges still to come keep their positions.
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        const auto [start, end] = *span;
        // The format of the character at start is the one a cursor behind it reports; where start
        // is a line's end, that of the character before it.
        cursor.setPosition(start);
        if (start < end && !cursor.atBlockEnd()) {
            cursor.setPosition(start + 1);
        }
        const QTextCharFormat format = cursor.charFormat();
        // The new text goes in behind the old before the old is removed, so that a caret or a
        // selection's edge at the range's start stays in front of it and one at its end behind.
        cursor.setPosition(end);
        if (!inserted.isEmpty()) {
            cursor.insertText(inserted, format);
            if (joins_.any()) {
                ParagraphPieces::MarkBreaksHard(*document(), end, cursor.position());
            }
        }
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Only a range the text is longer than can make a line long.
    const auto shortest =
        std::min_element(ranges.cbegin(), ranges.cend(),
                         [](const Range& a, const Range& b) { return a.length < b.length; });
    if (inserted.size() > shortest->length &&
        ParagraphPieces::Split(*document(), spans.front().first, document()->characterCount())) {
        joins_.added(*document());
    }
    cursor.endEditBlock();
}

void RichTextBox::setSelTextAsTyped(const QString& text) {
    QTextCursor cursor = textCursor();
    QTextCharFormat format = cursor.charFormat();
    if (cursor.hasSelection()) {
        // A cursor behind the first selected character reports that character's format; at a
        // line's end, where the selection starts with the line break, the one before it.
        QTextCursor first(document());
        first.setPosition(cursor.selectionStart());
        if (!first.atBlockEnd()) {
            first.movePosition(QTextCursor::NextCharacter);
        }
        format = first.charFormat();
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int from = cursor.position();
    cursor.insertText(withBlockBreaks(text), format);
    settleInserted(from, cursor.position());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// Line breaks just inserted between from and to end their paragraphs (they took the block format
// of the piece they broke), and a paragraph the text made long is cut into pieces.
void RichTextBox::settleInserted(int from, int to) {
    if (joins_.any()) {
        ParagraphPieces::MarkBreaksHard(*document(), from, to);
    }
    if (ParagraphPieces::Split(*document(), from, to)) {
        joins_.added(*document());
    }
}

int RichTextBox::SelStart() const {
    return toExternalPosition(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocumentPosition(start));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const {
    const QTextCursor cursor = textCursor();
    return toExternalPosition(cursor.selectionEnd()) - toExternalPosition(cursor.selectionStart());
}

void RichTextBox::setSelLength(int length) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = toDocumentPosition(toExternalPosition(start) + std::max(length, 0));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichTextBox::setSelColor(Colour colour) {
    selColour_ = colour;
    QTextCharFormat format;
    format.setForeground(ToQColor(colour));
    mergeFormat(format);
}

QFont RichTextBox::resolvedFont(const QTextCharFormat& format) const {
    return format.font().resolve(document()->defaultFont());
}

template <typename T, typename Read>
std::optional<T> RichTextBox::uniformOverSelection(Read read) const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return read(resolvedFont(cursor.charFormat()));
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<T> value;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start) {
                continue;
            }
            if (fragment.position() >= end) {
                break;
            }
            const T current = read(resolvedFont(fragment.charFormat()));
            if (!value) {
                value = current;
            } else if (*value != current) {
                return std::nullopt;
            }
        }
    }
    // A selection of nothing but line breaks holds no character to read.
    return value ? value : read(resolvedFont(cursor.charFormat()));
}

std::optional<QString> RichTextBox::SelFontName() const {
    return uniformOverSelection<QString>([](const QFont& font) { return font.family(); });
}

std::optional<double> RichTextBox::SelFontSize() const {
    return uniformOverSelection<double>([](const QFont& font) { return font.pointSizeF(); });
}

std::optional<bool> RichTextBox::SelBold() const {
    return uniformOverSelection<bool>([](const QFont& font) { return font.bold(); });
}

std::optional<bool> RichTextBox::SelItalic() const {
    return uniformOverSelection<bool>([](const QFont& font) { return font.italic(); });
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return uniformOverSelection<bool>([](const QFont& font) { return font.underline(); });
}

void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    mergeFormat(format);
}

void RichTextBox::setSelFontSize(double points) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(format);
}

void RichTextBox::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

void RichTextBox::setSelItalic(bool italic) {
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeFormat(format);
}

void RichTextBox::setSelUnderline(bool underline) {
    QTextCharFormat format;
    format.setFontUnderline(underline);
    mergeFormat(format);
}

void RichTextBox::mergeFormat(const QTextCharFormat& format) {
    mergeCurrentCharFormat(format);
}

void RichTextBox::setSelAlignment(Alignment alignment) {
    Qt::Alignment value;
    switch (alignment) {
    case Alignment::Left:
        value = Qt::AlignLeft;
        break;
    case Alignment::Right:
        value = Qt::AlignRight;
        break;
    case Alignment::Centre:
        value = Qt::AlignHCenter;
        break;
    default:
        return;
    }
    QTextBlockFormat format;
    format.setAlignment(value);
    // Every piece of a long paragraph the selection touches.
    QTextCursor cursor = textCursor();
    QTextBlock first = document()->findBlock(cursor.selectionStart());
    while (ParagraphPieces::Continues(first)) {
        first = first.previous();
    }
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    while (ParagraphPieces::ContinuesAfter(last)) {
        last = last.next();
    }
    cursor.setPosition(first.position());
    cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
    cursor.mergeBlockFormat(format);
}

void RichTextBox::setBackColor(Colour colour) {
    backColour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(colour));
    setPalette(palette);
}

void RichTextBox::setRightMargin(int twips) {
    rightMarginPixels_ = Twips(std::max(twips, 0));
    applyRightMargin();
}

void RichTextBox::applyRightMargin() {
    // A margin narrower than the area keeps the strip to its right free of text.
    const int width = this->width() - 2 * frameWidth();
    const int strip = rightMarginPixels_ > 0 ? std::max(width - rightMarginPixels_, 0) : 0;
    if (viewportMargins().right() != strip) {
        setViewportMargins(0, 0, strip, 0);
    }
}

bool RichTextBox::LoadFile(const QString& path, FileKind kind, QString* error) {
    std::optional<QByteArray> bytes = ReadDocumentBytes(path, error);
    return bytes && loadBytes(std::move(*bytes), kind, error);
}

bool RichTextBox::LoadRtf(QByteArray rtf, QString* error) {
    return loadBytes(std::move(rtf), FileKind::Rtf, error);
}

bool RichTextBox::loadBytes(QByteArray bytes, FileKind kind, QString* error) {
    const qsizetype fileSize = bytes.size();
    // A document that could not be held is refused before anything is filled: running out of
    // memory inside the text engine could not be recovered from. A text file's extent is known
    // from its bytes; an RTF file's characters are counted piece by piece as they go in.
    LoadBudget budget(MemoryHeadroom());
    const bool fits =
        kind == FileKind::Rtf ? budget.fitsRtfFile(bytes) : budget.take(TextFileExtent(bytes));
    if (!fits) {
        setReason(error, OutOfMemoryText(fileSize));
        return false;
    }
    // The file goes into a document of its own, which the view takes while it is still empty
    // (so that the view does not make a layout object for each of its lines), quiet and laid
    // out by nobody while it fills. Only when it is whole does the view show it; a failure,
    // running out of memory included, puts the old document back as it was.
    std::unique_ptr<QTextDocument> previous;
    try {
        auto fresh = std::make_unique<QTextDocument>();
        prepareDocument(*fresh);
        static_cast<AlignedLayout*>(fresh->documentLayout())->setShown(false);
        QTextDocument* filling = fresh.get();
        QSignalBlocker quiet(filling);
        previous = swapDocument(std::move(fresh), fileSize > SurelyScrollingCharacters
                                                      ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAsNeeded);
        TextEncoding encoding;
        RtfDropped dropped;
        bool filled = true;
        if (kind == FileKind::Rtf) {
            bool refused = false;
            const auto admit = [&](qsizetype characters, qsizetype lines) {
                refused = !budget.take({characters, lines});
                return !refused;
            };
            filled = ReadRtf(bytes, *filling, &dropped, error, admit);
            if (refused) {
                setReason(error, OutOfMemoryText(fileSize));
            }
        } else {
            encoding = fillWithText(*filling, bytes);
        }
        bytes = QByteArray();
        if (!filled) {
            quiet.unblock(); // the document goes with the swap
            swapDocument(std::move(previous), Qt::ScrollBarAsNeeded);
            return false;
        }
        const bool pieces = ParagraphPieces::Split(*filling, 0, filling->characterCount());
        filling->clearUndoRedoStacks();
        // Before the document is shown, which tells listeners the new length.
        joins_.reset(*filling, pieces);
        showDocument(filling);
        textEncoding_ = encoding;
        droppedParts_ = dropped;
    } catch (const std::bad_alloc&) {
        if (previous) {
            swapDocument(std::move(previous), Qt::ScrollBarAsNeeded);
        }
        setReason(error, OutOfMemoryText(fileSize));
        return false;
    }
    return true;
}

void RichTextBox::prepareDocument(QTextDocument& document) const {
    document.setDefaultFont(programBaseFont());
    document.setDocumentLayout(new AlignedLayout(&document));
}

std::unique_ptr<QTextDocument> RichTextBox::swapDocument(std::unique_ptr<QTextDocument> next,
                                                         Qt::ScrollBarPolicy scrollBar) {
    // The view deletes the document it shows when that document is a child of the view's own
    // text control, as the first one is: the one taken out leaves it first, the new one joins it.
    QTextDocument* current = document();
    QObject* control = current->parent();
    current->setParent(nullptr);
    std::unique_ptr<QTextDocument> taken(current);
    next->setParent(control);
    QTextDocument* shown = next.release();
    // A document longer than any window shows needs the vertical scroll bar: there from the
    // start, the view lays what it shows out once, at its final width, instead of again when the
    // bar appears (for a paragraph of megabytes, seconds; for millions of lines, a layout object
    // each).
    setVerticalScrollBarPolicy(scrollBar);
    {
        const QSignalBlocker quiet(this);
        setDocument(shown);
    }
    followJoins();
    return taken;
}

void RichTextBox::showDocument(QTextDocument* shown) {
    static_cast<AlignedLayout*>(shown->documentLayout())->setShown(true);
    // The view works out its scroll range when it takes a document, and this one has grown since:
    // a resize to its own size has it work it out again (with the scroll bar still there, so the
    // width stays), without laying out anew what it laid out already.
    QResizeEvent sameSize(size(), size());
    QPlainTextEdit::resizeEvent(&sameSize);
    // A document just read holds nothing unsaved. The view passes on the modified state of
    // whichever document it shows, so listeners of modificationChanged follow the swap.
    shown->setModified(false);
    // The caret at the start, typing there in the format the new text begins with.
    setTextCursor(QTextCursor(shown));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    emit modificationChanged(false);
    emit Change();
}

bool RichTextBox::SaveFile(const QString& path, FileKind kind, QString* error, QString* warning) {
    const QByteArray bytes =
        kind == FileKind::Rtf ? WriteRtf(*document()) : EncodeTextFile(Text(), textEncoding_);
    const FileWriteResult written = SafeFileWrite(path, bytes);
    if (!written.saved()) {
        setReason(error, FileWriteMessage(written));
        return false;
    }
    if (!written.confirmed()) {
        setReason(warning, FileWriteMessage(written));
    }
    return true;
}

QFont RichTextBox::baseFont() const {
    return document()->defaultFont();
}

void RichTextBox::Refresh() {
    viewport()->update();
}

int RichTextBox::toDocumentPosition(int external) const {
    return joins_.toDocument(*document(), external);
}

int RichTextBox::toExternalPosition(int position) const {
    return joins_.toExternal(*document(), position);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), shiftBits(event->modifiers()));
    const int key = event->key();
    if (event->modifiers() == Qt::ControlModifier && key == Qt::Key_Y) {
        // Redo under the key most rich-text editors give it, beside Ctrl+Shift+Z.
        redo();
        event->accept();
        return;
    }
    if (toggleFormatKey(event)) {
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // The window decides what Tab does; the area neither inserts it nor moves the focus.
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter ends the line like Enter does, instead of a soft break inside it.
        QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), event->count());
        keyOverJoins(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    keyOverJoins(event);
}

// Where two pieces of a long paragraph join, the caret has two places (the end of one piece and
// the start of the next) for one place in the text: moving and deleting a character pass over
// the join as if it were not there, and a line break typed in a piece ends the paragraph there.
void RichTextBox::keyOverJoins(QKeyEvent* event) {
    if (!joins_.any()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    const bool atJoinAhead = cursor.atBlockEnd() && ParagraphPieces::ContinuesAfter(cursor.block());
    const bool atJoinBehind = cursor.atBlockStart() && ParagraphPieces::Continues(cursor.block());
    const bool selecting = event->matches(QKeySequence::SelectNextChar) ||
                           event->matches(QKeySequence::SelectPreviousChar);
    const bool forward = event->matches(QKeySequence::MoveToNextChar) ||
                         event->matches(QKeySequence::SelectNextChar);
    const bool backward = event->matches(QKeySequence::MoveToPreviousChar) ||
                          event->matches(QKeySequence::SelectPreviousChar);
    if ((forward && atJoinAhead) || (backward && atJoinBehind)) {
        if (selecting || !cursor.hasSelection()) {
            cursor.movePosition(forward ? QTextCursor::NextCharacter
                                        : QTextCursor::PreviousCharacter,
                                selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(cursor);
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool deletesAhead = event->matches(QKeySequence::Delete);
    const bool deletesBehind = event->key() == Qt::Key_Backspace && event->modifiers() == 0;
    if (!cursor.hasSelection() && (deletesAhead || deletesBehind)) {
        // The key passes over joins (and pieces left empty) to the character beyond, which goes
        // in one edit; the line that remains keeps the break before it (keepBreakBefore).
        cursor.beginEditBlock();
        if (deletesAhead) {
            while (cursor.atBlockEnd() && ParagraphPieces::ContinuesAfter(cursor.block())) {
                cursor.movePosition(QTextCursor::NextCharacter);
            }
        } else {
            while (cursor.atBlockStart() && ParagraphPieces::Continues(cursor.block())) {
                cursor.movePosition(QTextCursor::PreviousCharacter);
            }
        }
        if (deletesAhead) {
            cursor.deleteChar();
        } else {
            cursor.deletePreviousChar();
        }
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Part of the same edit, so that one undo takes the break back.
        QTextCursor edit = textCursor();
        edit.joinPreviousEditBlock();
        ParagraphPieces::MarkBreaksHard(*document(), edit.position() - 1, edit.position());
        edit.endEditBlock();
    }
}

// Ctrl+B, Ctrl+I and Ctrl+U turn bold, italic and underline on for the selection (or for what is
// typed next) unless all of it has them already, then off; a selection change is one undo step.
bool RichTextBox::toggleFormatKey(QKeyEvent* event) {
    if (event->modifiers() != Qt::ControlModifier) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_B:
        setSelBold(!SelBold().value_or(false));
        break;
    case Qt::Key_I:
        setSelItalic(!SelItalic().value_or(false));
        break;
    case Qt::Key_U:
        setSelUnderline(!SelUnderline().value_or(false));
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().contains(QChar::LineSeparator)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent normalised(event->preeditString(), event->attributes());
    normalised.setCommitString(withBlockBreaks(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&normalised);
}

void RichTextBox::mousePressEvent(QMouseEvent* event) {
    // The area starts no drags: a press inside the selection places the caret as anywhere else.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        const int position = cursorForPosition(event->position().toPoint()).position();
        if (position >= cursor.selectionStart() && position <= cursor.selectionEnd()) {
            cursor.clearSelection();
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::mousePressEvent(event);
}

void RichTextBox::dragEnterEvent(QDragEnterEvent* event) {
    acceptDrag(event);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent* event) {
    acceptDrag(event);
}

// Files are taken as the dragging program proposes. Text is only ever taken as a copy: accepted
// as a move, the other program would delete what it sent.
void RichTextBox::acceptDrag(QDropEvent* event) {
    if (!localFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else if (OffersPastableText(event->mimeData()) &&
               (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void RichTextBox::dropEvent(QDropEvent* event) {
    acceptDrag(event);
    if (!event->isAccepted()) {
        return;
    }
    const QStringList paths = localFiles(event->mimeData());
    if (!paths.isEmpty()) {
        emit DropFiles(paths);
        return;
    }
    if (const std::optional<QString> text = PastableText(event->mimeData())) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        setSelText(*text);
        setFocus(Qt::MouseFocusReason);
    }
}

void RichTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    applyRightMargin();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return OffersPastableText(source);
}

// The area's own paste (Ctrl+V, Shift+Insert) takes the same text as the Paste command, in the
// format standing at the caret.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (const std::optional<QString> text = PastableText(source)) {
        insertPasted(*text, source, false);
        ensureCursorVisible();
    }
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    return SelectionData();
}

QMimeData* RichTextBox::SelectionData() const {
    auto* data = new QMimeData;
    data->setText(SelText());
    PutCopiedParagraphs(data, textCursor());
    return data;
}

bool RichTextBox::PasteFrom(const QMimeData* source) {
    const std::optional<QString> text = PastableText(source);
    if (!text) {
        return false;
    }
    insertPasted(*text, source, true);
    return true;
}

// The text in one edit; every pasted line that begins a line of the document (all but the first,
// and the first too when the paste starts a line) takes the paragraph format it was copied with.
void RichTextBox::insertPasted(const QString& text, const QMimeData* source, bool inSelColour) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int firstBlock = cursor.blockNumber();
    const bool startsLine = cursor.atBlockStart() && !ParagraphPieces::Continues(cursor.block());
    QTextCharFormat format = cursor.charFormat();
    if (inSelColour) {
        format.setForeground(ToQColor(selColour_));
    }
    const int from = cursor.position();
    cursor.insertText(withBlockBreaks(text), format);
    if (joins_.any()) {
        ParagraphPieces::MarkBreaksHard(*document(), from, cursor.position());
    }
    const std::optional<QList<QTextBlockFormat>> paragraphs = TakeCopiedParagraphs(source, text);
    if (paragraphs && paragraphs->size() == cursor.blockNumber() - firstBlock + 1) {
        QTextCursor line(document()->findBlockByNumber(firstBlock));
        for (qsizetype i = 0; i < paragraphs->size();
             ++i, line.movePosition(QTextCursor::NextBlock)) {
            if (i > 0 || startsLine) {
                line.setBlockFormat(paragraphs->at(i));
            }
        }
    }
    if (ParagraphPieces::Split(*document(), from, cursor.position())) {
        joins_.added(*document());
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}
