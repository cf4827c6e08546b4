#include "game/ui/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBreaksTest, MarksBecomeLineBreaksAndNothingElseIsRead)
{
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"game%spaused", "game\npaused"},
        {"one%stwo%sthree", "one\ntwo\nthree"},
        {"no break", "no break"},
        {"", ""},
        {"100%% sure", "100% sure"},
        // A broken translation shows as it stands instead of being read as a format.
        {"%d orbs %n%x", "%d orbs %n%x"},
        {"ends with %", "ends with %"},
        {"%%s", "%s"},
    };
    for (const auto& c : cases) EXPECT_EQ(withLineBreaks(c.text), c.lines) << c.text;
}

} // namespace
