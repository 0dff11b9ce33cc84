#pragma once

#include "editor/surface/CommonDialog.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A common dialog that plays a script: each Show takes the next step, which either cancels or
// sets the output properties as a user's choice would. Every call is recorded with the title,
// filter and flags it was shown with. A Show with no step queued cancels.
class FakeCommonDialog : public CommonDialog {
public:
    struct Call {
        QString method;
        QString title;
        QString filter;
        int flags;
        QString fileName;
        QList<Choice> saveChoices;
    };

    void cancelNext() { steps_.append(std::nullopt); }
    void chooseFile(const QString& path) {
        steps_.append([path](CommonDialog& d) { d.FileName = path; });
    }
    // A file name and, in the save dialog's further choices, the item of each at that index.
    void chooseFile(const QString& path, const QList<int>& choiceIndexes) {
        steps_.append([path, choiceIndexes](CommonDialog& d) {
            d.FileName = path;
            for (qsizetype i = 0; i < choiceIndexes.size() && i < d.SaveChoices.size(); ++i) {
                d.SaveChoices[i].Index = choiceIndexes[i];
            }
        });
    }
    void chooseColour(Colour colour) {
        steps_.append([colour](CommonDialog& d) { d.Color = colour; });
    }
    void chooseFont(const QString& name, double size, bool bold, bool italic) {
        steps_.append([=](CommonDialog& d) {
            d.FontName = name;
            d.FontSize = size;
            d.FontBold = bold;
            d.FontItalic = italic;
        });
    }
    void acceptNext() {
        steps_.append([](CommonDialog&) {});
    }

    const QList<Call>& calls() const { return calls_; }

    bool ShowOpen() override { return play(QStringLiteral("ShowOpen")); }
    bool ShowSave() override { return play(QStringLiteral("ShowSave")); }
    bool ShowColor() override { return play(QStringLiteral("ShowColor")); }
    bool ShowFont() override { return play(QStringLiteral("ShowFont")); }
    bool ShowPrinter() override { return play(QStringLiteral("ShowPrinter")); }

private:
    using Step = std::optional<std::function<void(CommonDialog&)>>;

    bool play(const QString& method) {
        calls_.append({method, DialogTitle, Filter, Flags, FileName, SaveChoices});
        if (steps_.isEmpty()) {
            return false;
        }
        const Step step = steps_.takeFirst();
        if (!step) {
            return false;
        }
        (*step)(*this);
        return true;
    }

    QList<Step> steps_;
    QList<Call> calls_;
};
