#pragma once

#include <QToolBar>
#include <QVector>

// The main window's toolbar: 22 entries (buttons with a key, a tooltip and an image, narrow gaps,
// separators, and a last zero-width entry that marks where the colour swatches go). Entries are
// numbered 1 to 22; a hidden entry closes its gap and the entries behind it move left.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int EntryCount = 22;

    explicit MainToolbar(QWidget* parent = nullptr);

    QAction* entry(int number) const { return entries_.at(number - 1); }
    // Shows or hides the entries that exist only for a document with text.
    void setDocumentEmpty(bool empty);
    // The left edge of the marker entry, with the layout brought up to date first.
    int markerLeft();

signals:
    // A button was clicked; the key of its entry.
    void ButtonClick(const QString& key);

private:
    // Whether an entry stays on the bar while the document is empty.
    enum class Shown { Always, WithText };

    void addButton(const char* key, const QString& tooltip, const char* image, Shown shown);
    void addGap(int twips, Shown shown);
    void addEntry(QAction* entry, Shown shown);

    QVector<QAction*> entries_;
    QVector<QAction*> hiddenWhenEmpty_;
};
