#pragma once

#include <QPlainTextDocumentLayout>

// The plain-text layout, which lays out only what is shown, with two additions: each block is
// drawn with its own paragraph alignment, and a block with indents or spacing (left, right and
// first-line indent, space before and after) has its lines laid out again within them. Every path
// that shows a block asks for its bounding rectangle first (and the base lays the block out there
// when needed), so that is where both are put on the block's layout. Alignment is applied when
// lines are drawn and hit-tested; blocks without indents or spacing keep the base's layout, so
// they cost nothing more.
class AlignedLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit AlignedLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // A document being filled is laid out by nobody while it fills: once shown, the layout
    // learns its lines all at once (without laying any out or making a layout object for each),
    // and the view lays out what it shows, at its own width. Without this, a paragraph of
    // megabytes would be laid out whole at whatever width there is, only to be laid out again.
    void setShown(bool shown);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOutWithin(const QTextBlock& block, const QTextBlockFormat& format) const;

    // The width the base lays lines out in, learnt from the blocks it lays out (a change of
    // width makes it lay every block out anew); -1 before the first.
    mutable qreal available_ = -1;
    bool shown_ = true;
};
