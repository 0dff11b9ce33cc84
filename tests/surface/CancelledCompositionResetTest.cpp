#include "editor/surface/CancelledCompositionReset.h"
#include "editor/surface/RichTextBox.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// One input method event: the reading shown, the text committed, and the text around the caret
// that the commit replaces.
struct Step {
    QString reading;
    QString committed;
    int replaceFrom = 0;
    int replaceLength = 0;
};

struct CompositionCase {
    const char* name;
    std::vector<Step> steps;
    int resets;
    QString text; // what the editing area holds afterwards
};

void PrintTo(const CompositionCase& composition, std::ostream* out) {
    *out << composition.name;
}

} // namespace

class CompositionEnd : public testing::TestWithParam<CompositionCase> {};

// The events go through the application, with the filter installed on it as the program does,
// to the editing area.
TEST_P(CompositionEnd, resetsOnlyAfterACancelAndPassesEveryEventOn) {
    int resets = 0;
    CancelledCompositionReset filter([&] { ++resets; });
    QCoreApplication::instance()->installEventFilter(&filter);
    RichTextBox box;
    for (const Step& step : GetParam().steps) {
        QInputMethodEvent event(step.reading, {});
        event.setCommitString(step.committed, step.replaceFrom, step.replaceLength);
        QCoreApplication::sendEvent(&box, &event);
    }
    EXPECT_EQ(resets, GetParam().resets);
    EXPECT_EQ(box.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CompositionEnd,
    testing::Values(
        CompositionCase{"CancelledWithEscape", {{"か", ""}, {"", ""}}, 1, ""},
        CompositionCase{"ReadingDeletedKeyByKey", {{"きゃ", ""}, {"き", ""}, {"", ""}}, 1, ""},
        // The input method often clears the reading once more after the commit.
        CompositionCase{"ConvertedAndCommitted",
                        {{"にほんご", ""}, {"日本語", ""}, {"", "日本語"}, {"", ""}},
                        0,
                        "日本語"},
        CompositionCase{"CommitWithTheNextReadingThenCancel",
                        {{"にほんご", ""}, {"か", "にほんご"}, {"", ""}},
                        1,
                        "にほんご"},
        CompositionCase{"EmptyEventsWithoutComposition", {{"", ""}, {"", ""}}, 0, ""},
        CompositionCase{
            "OneResetPerCancel", {{"か", ""}, {"", ""}, {"", ""}, {"て", ""}, {"", ""}}, 2, ""},
        // Deleting the character before the caret while composing is an edit, not the end.
        CompositionCase{
            "SurroundingTextDeleted", {{"", "あい"}, {"か", ""}, {"", "", -1, 1}}, 0, "あ"}),
    [](const testing::TestParamInfo<CompositionCase>& info) {
        return std::string(info.param.name);
    });
