#pragma once

#include <QString>

class QWidget;

// Every message the program shows goes through here: questions with Yes and No and a question
// icon, and notices with OK and no icon.
class MessageBox {
public:
    enum class Kind { Question, Notice };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBox() = default;

    virtual Answer Show(QWidget* owner, const QString& prompt, Kind kind, const QString& title) = 0;

    bool Ask(QWidget* owner, const QString& prompt, const QString& title) {
        return Show(owner, prompt, Kind::Question, title) == Answer::Yes;
    }
    void Tell(QWidget* owner, const QString& prompt, const QString& title) {
        Show(owner, prompt, Kind::Notice, title);
    }
};
