#pragma once

#include "editor/surface/MessageBox.h"

#include <QList>
#include <QString>

// Takes the answers to give next and records every message shown. Notices and cautions take no
// answer; a question with no answer queued is answered No, and a confirmation Cancel, so a test
// never waits on a box.
class FakeMessageBox : public MessageBox {
public:
    struct Shown {
        QString prompt;
        Kind kind;
        QString title;
    };

    void answerNext(Answer answer) { answers_.append(answer); }
    const QList<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    Answer Show(QWidget*, const QString& prompt, Kind kind, const QString& title) override {
        shown_.append({prompt, kind, title});
        if (kind == Kind::Notice || kind == Kind::Caution) {
            return Answer::Ok;
        }
        if (answers_.isEmpty()) {
            return kind == Kind::Confirmation ? Answer::Cancel : Answer::No;
        }
        return answers_.takeFirst();
    }

private:
    QList<Answer> answers_;
    QList<Shown> shown_;
};
