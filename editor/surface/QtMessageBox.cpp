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
    if (kind == Kind::Confirmation) {
        QMessageBox box(QMessageBox::Warning, title, prompt, QMessageBox::Ok | QMessageBox::Cancel,
                        owner);
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    }
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
    box.exec();
    return Answer::Ok;
}
