#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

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

bool TriggerCommand(const QObject* window, const char* name) {
    auto* command = window->findChild<QAction*>(QLatin1String(name));
    if (!command) {
        ADD_FAILURE() << "no command " << name;
        return false;
    }
    if (!command->isEnabled() || !command->isVisible()) {
        ADD_FAILURE() << "command " << name << " is "
                      << (command->isEnabled() ? "hidden" : "disabled");
        return false;
    }
    command->trigger();
    return true;
}
