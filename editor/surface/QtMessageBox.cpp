#include "editor/surface/QtMessageBox.h"

#include "editor/surface/BreakMessageLines.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// The widest line of a message, in full-width characters of the box's font.
constexpr int LineCharacters = 30;
// Room the icon and the margins of a box take beside its text.
constexpr int BoxMargins = 100;
// Qt's box wraps a text wider than half the screen, at most this wide, at any character (in the
// middle of a Japanese word); lines kept narrower are never wrapped again.
constexpr int QtWrapWidth = 500;

// Puts the prompt in the box broken into lines by the program itself, where a reader expects a
// break, inside a width the box shows without wrapping.
void setPrompt(QMessageBox& box, const QString& prompt) {
    const QFontMetrics metrics = box.fontMetrics();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int wrapWidth = qMin(screen->availableGeometry().width() / 2, QtWrapWidth);
    const int maxWidth =
        qMin(metrics.horizontalAdvance(QChar(u'あ')) * LineCharacters, wrapWidth - BoxMargins);
    box.setTextFormat(Qt::PlainText);
    box.setText(BreakMessageLines(prompt, maxWidth, [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    }));
}

} // namespace

MessageBox::Answer QtMessageBox::Show(QWidget* owner, const QString& prompt, Kind kind,
                                      const QString& title) {
    if (kind == Kind::Question || kind == Kind::CautiousQuestion || kind == Kind::Warning) {
        QMessageBox box(kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Question, title,
                        QString(), QMessageBox::Yes | QMessageBox::No, owner);
        setPrompt(box, prompt);
        box.setDefaultButton(kind == Kind::Question ? QMessageBox::Yes : QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    if (kind == Kind::Confirmation) {
        QMessageBox box(QMessageBox::Warning, title, QString(),
                        QMessageBox::Ok | QMessageBox::Cancel, owner);
        setPrompt(box, prompt);
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    }
    QMessageBox box(kind == Kind::Caution ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                    QString(), QMessageBox::Ok, owner);
    setPrompt(box, prompt);
    box.exec();
    return Answer::Ok;
}
