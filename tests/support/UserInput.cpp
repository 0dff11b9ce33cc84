#include "tests/support/UserInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>

void TypeThroughInputMethod(QWidget* widget, const QString& reading, const QString& committed) {
    QInputMethodEvent composing(reading, {});
    QCoreApplication::sendEvent(widget, &composing);
    CommitThroughInputMethod(widget, committed);
}

void CommitThroughInputMethod(QWidget* widget, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(widget, &commit);
}

bool IsActivated(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
}

void ClickRow(QListWidget* list, int row) {
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}
