/*
 * Checks how friends' scores become marker texts: names are shortened, the player's own entry is
 * replaced, and neighbouring entries with equal scores are joined into one marker. It needs no
 * scene, only the plain functions and their results.
 */
#include "game/gameplay/ScoreMarkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Expected {
    int score;
    std::string text;
    // Names after the first one that the text shows, so at most 2.
    int appendedNames;
    bool ownScore;
};

void expectMarkers(const std::vector<FriendScore>& scores, const std::vector<Expected>& expected)
{
    // The player's id is "me" in all these cases, so an entry with that id makes its marker an own
    // score.
    const std::vector<ScoreMarker> markers = groupScoreMarkers(scores, "me", "your best");
    // Stops here on a different size, because the loop indexes both lists.
    ASSERT_EQ(markers.size(), expected.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].score, expected[i].score) << i;
        EXPECT_EQ(markers[i].text, expected[i].text) << i;
        EXPECT_EQ(markers[i].appendedNames, expected[i].appendedNames) << i;
        EXPECT_EQ(markers[i].ownScore, expected[i].ownScore) << i;
    }
}

} // namespace

TEST(ScoreMarkers, NamesAreCutToTheFirstNameAndAnInitial)
{
    struct Case {
        const char* name;
        const char* shortened;
    };
    // The initial is a whole UTF-8 character, so the four bytes of the emoji stay together. In a
    // cut-off sequence only its first byte is kept: "\xE2\x82x" gives "\xE2.".
    for (const Case& c : {Case{"Ada Lovelace", "Ada L."}, Case{"Ada", "Ada"}, Case{"", ""},
                          Case{"Ada Byron Lovelace", "Ada B."}, Case{"Ada ", "Ada"}, Case{" Ada", " A."},
                          Case{"Zoë Ångström", "Zoë Å."}, Case{"Li 李小龙", "Li 李."}, Case{"Max 😀x", "Max 😀."},
                          Case{"Bad \xC3", "Bad \xC3."}, Case{"Bad \xE2\x82x", "Bad \xE2."}}) {
        EXPECT_EQ(shortenName(c.name), c.shortened) << c.name;
    }
}

TEST(ScoreMarkers, ThePlayersOwnEntryIsTheirBestInCapitals)
{
    EXPECT_EQ(getMarkerName({10, "Ada Lovelace", "me"}, "me", "your best"), "Your best");
    EXPECT_EQ(getMarkerName({10, "Ada Lovelace", "other"}, "me", "your best"), "Ada L.");
    EXPECT_EQ(getMarkerName({10, "Ada Lovelace", ""}, "", "your best"), "Ada L.");
}

TEST(ScoreMarkers, EqualScoresShareOneMarker)
{
    expectMarkers({{900, "Ada Lovelace", "1"}, {500, "Bo Berg", "2"}}, {{900, "Ada L.", 0, false}, {500, "Bo B.", 0, false}});
    expectMarkers({{500, "Ada Lovelace", "1"}, {500, "Bo Berg", "2"}, {300, "Cy", "3"}},
                  {{500, "Ada L. & Bo B.", 1, false}, {300, "Cy", 0, false}});
    expectMarkers({{500, "Ada Lovelace", "1"}, {500, "Bo Berg", "me"}, {500, "Cy", "3"}},
                  {{500, "Ada L., Your best, & Cy", 2, true}});
    // The player is fourth and not named, yet ownScore is still true: it covers the whole group,
    // not just the names shown.
    expectMarkers({{500, "Ada", "1"}, {500, "Bo", "2"}, {500, "Cy", "3"}, {500, "Di", "me"}, {200, "Ed", "5"}},
                  {{500, "Ada, Bo, & Cy", 2, true}, {200, "Ed", 0, false}});
    expectMarkers({}, {});
}

TEST(ScoreMarkers, ACommaInANameStaysWhereItIs)
{
    // The comma belongs to the name, so joining must put " & " between the names and leave that
    // comma alone.
    expectMarkers({{500, "Ada", "1"}, {500, "Bo, Jr", "2"}}, {{500, "Ada & Bo, J.", 1, false}});
}
