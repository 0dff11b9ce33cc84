#pragma once

#include <QPlainTextDocumentLayout>

// The plain-text layout, which lays out only what is shown, with one addition: each block is drawn
// with its own paragraph alignment. Every path that shows a block asks for its bounding rectangle
// first (and the base lays the block out there when needed), so that is where the block's
// alignment is put on its layout. Alignment is applied when lines are drawn and hit-tested, so no
// second layout pass is needed.
class AlignedLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit AlignedLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // A document filled before any view shows it is laid out by nobody while it fills: the view
    // that takes it lays out what it shows, at its own width. Without this, a paragraph of
    // megabytes would be laid out whole at no width, as one line, only to be laid out again.
    void setShown(bool shown) { shown_ = shown; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool shown_ = true;
};
