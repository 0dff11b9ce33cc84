#pragma once

#include <QString>

class QWidget;

// Every message the program shows goes through here: questions with Yes and No and a question
// icon, notices with OK and no icon, and confirmations with OK and Cancel before an action that
// would lose something. A cautious question is a question whose default is No (unsaved work is at
// stake); a warning is a Yes/No question with a warning icon, No the default. A caution is a
// notice with a warning icon: something was done, but the user should look after it.
class MessageBox {
public:
    enum class Kind { Question, Notice, Confirmation, CautiousQuestion, Warning, Caution };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageBox() = default;

    virtual Answer Show(QWidget* owner, const QString& prompt, Kind kind, const QString& title) = 0;

    bool Ask(QWidget* owner, const QString& prompt, const QString& title,
             Kind kind = Kind::Question) {
        return Show(owner, prompt, kind, title) == Answer::Yes;
    }
    void Tell(QWidget* owner, const QString& prompt, const QString& title) {
        Show(owner, prompt, Kind::Notice, title);
    }
    void Caution(QWidget* owner, const QString& prompt, const QString& title) {
        Show(owner, prompt, Kind::Caution, title);
    }
    bool Confirm(QWidget* owner, const QString& prompt, const QString& title) {
        return Show(owner, prompt, Kind::Confirmation, title) == Answer::Ok;
    }
};
