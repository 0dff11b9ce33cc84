#pragma once

#include "editor/surface/Colour.h"

#include <QObject>
#include <QPointer>

#include <functional>

class PhraseTable;
class RichTextBox;
class QWidget;
class frmHtml;
class frmTeikei;

// The palette and the registration window of one run. Each exists at most once: it is created,
// hidden, when first needed, and destroyed when the user closes it; the next need creates it
// afresh. Keeps HtmlUnloaded, set once the palette has been destroyed: from then on every newly
// created palette captions its phrase buttons from the table itself.
class PhraseWindows : public QObject {
    Q_OBJECT
public:
    // The windows act on editor and table; textColour gives the current text colour; owner is
    // the window they belong to.
    PhraseWindows(RichTextBox* editor, std::function<Colour()> textColour, PhraseTable& table,
                  QWidget* owner);
    ~PhraseWindows() override;

    frmHtml* Palette();
    frmTeikei* Registration();

    // The palette shown modeless; one already open comes to the front as it stands.
    void ShowPalette();
    // The registration window shown modal.
    void ShowRegistration();

    bool HtmlUnloaded() const { return htmlUnloaded_; }

signals:
    // The registration window put its phrases into the table.
    void PhrasesRegistered();

private:
    RichTextBox* editor_;
    std::function<Colour()> textColour_;
    PhraseTable& table_;
    QWidget* owner_;
    QPointer<frmHtml> palette_;
    QPointer<frmTeikei> registration_;
    bool htmlUnloaded_ = false;
};
