#include "editor/surface/QtMessageBox.h"

#include <QMessageBox>

MessageBox::Answer QtMessageBox::Show(QWidget* owner, const QString& prompt, Kind kind,
                                      const QString& title) {
    if (kind == Kind::Question) {
        QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
    box.exec();
    return Answer::Ok;
}
