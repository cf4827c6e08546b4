/*
 * Checks which language the game picks at start-up and how it looks up translated texts. The
 * fixture writes small plist tables into a temporary asset folder and points a fresh install at
 * it; the tests then ask the game for texts by key. Tests that change the stored language flush
 * the user defaults and restart the install, so that a new start picks the choice up. The
 * parameterised suite uses the same tables and runs one start-up per combination of run language,
 * stored choice and host preferences.
 */
#include "game/app/KvoGame.h"
#include "game/app/KUserDefault.h"
#include "game/app/LanguageChoice.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two keys differ only in the case of their first letter, to show that lookup is case sensitive.
// The integer entry is read back as the text "12".
const char* const englishStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>quit_now</key><string>Quit now?</string>
  <key>Quit_now</key><string>Different key</string>
  <key>share_on_facebook</key><string>Share%sthe game</string>
  <key>count</key><integer>12</integer>
</dict>
</plist>
)";

class LocalizedStringsTest : public testing::Test {
protected:
    void SetUp() override
    {
        assets.write("local/strings-en.plist", englishStrings);
        // The German table shares quit_now with the English one, lacks its other keys and adds
        // only_de, so a text shows which table it came from.
        assets.write("local/strings-de.plist", R"(<plist version="1.0"><dict>
            <key>quit_now</key><string>Jetzt beenden?</string><key>only_de</key><string>Nur hier</string>
            </dict></plist>)");
        install.useAssets(assets.path());
    }

    // Declared before the install, so the folder is removed after the install is destroyed.
    testsupport::TempDirectory assets;
    testsupport::FreshInstall install;
};

} // namespace

TEST_F(LocalizedStringsTest, TheTableOfTheStoredLanguageIsLoaded)
{
    KvoGame& game = install.game();
    EXPECT_EQ(game.getLocalizedString("quit_now"), "Quit now?");
    EXPECT_EQ(game.getLocalizedString("Quit_now"), "Different key");
    EXPECT_EQ(game.getLocalizedString("share_on_facebook"), "Share%sthe game");
    EXPECT_EQ(game.getLocalizedString("count"), "12");
    EXPECT_EQ(game.getLocalizedString("QUIT_NOW"), "");
    EXPECT_EQ(game.getLocalizedString("missing"), "");

    KUserDefault::getInstance()->setStringForKey("local-language", "de");
    KUserDefault::getInstance()->flush();
    install.restart();
    EXPECT_EQ(install.game().getLocalizedString("quit_now"), "Jetzt beenden?");
}

TEST_F(LocalizedStringsTest, LoadingAgainKeepsTheTextsAlreadyThere)
{
    KvoGame& game = install.game();
    EXPECT_TRUE(game.loadLocalizedStrings("en"));
    // German is merged into the English table already loaded: quit_now is in both and keeps its
    // English text, while only_de is new and is added.
    EXPECT_TRUE(game.loadLocalizedStrings("de"));
    EXPECT_EQ(game.getLocalizedString("quit_now"), "Quit now?");
    EXPECT_EQ(game.getLocalizedString("only_de"), "Nur hier");
    EXPECT_FALSE(game.loadLocalizedStrings("xx"));
    // A code with path parts is refused, even though it spells out the name of a table that
    // exists.
    EXPECT_FALSE(game.loadLocalizedStrings("../local/strings-en"));
}

TEST_F(LocalizedStringsTest, ABrokenTableIsLoggedAndEnglishStandsIn)
{
    assets.write("local/strings-fr.plist", "<plist><dict><key>quit_now</key>");
    KUserDefault::getInstance()->setStringForKey("local-language", "fr");
    KUserDefault::getInstance()->flush();
    install.restart();
    // Capturing has to start before the first game() call after the restart, because the table is
    // loaded and the message written there.
    testing::internal::CaptureStderr();
    KvoGame& game = install.game();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loading localized string failed\n");
    // The language stays "fr"; only the texts come from English.
    EXPECT_EQ(game.getLocalLanguage(), "fr");
    EXPECT_EQ(game.getLocalizedString("quit_now"), "Quit now?");
}

TEST_F(LocalizedStringsTest, KeysTheTableLacksOrCannotReadShowTheEnglishText)
{
    // Replaces the table of SetUp before the game is first asked for. An array cannot be read as a
    // text, so quit_now falls back to English, while the boolean reads as "true".
    assets.write("local/strings-de.plist", R"(<plist version="1.0"><dict>
        <key>quit_now</key><array><string>Jetzt?</string></array><key>count</key><true/>
        </dict></plist>)");
    install.host().preferredLanguages = {"de"};
    KvoGame& game = install.game();
    EXPECT_EQ(game.getLocalizedString("quit_now"), "Quit now?");
    EXPECT_EQ(game.getLocalizedString("share_on_facebook"), "Share%sthe game");
    EXPECT_EQ(game.getLocalizedString("count"), "true");
}

// One start-up: the three sources of a language and the language expected to win. An empty
// runLanguage or stored stands for a source that names none.
struct LanguageCase {
    // Used as part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    std::string runLanguage;
    std::string stored;
    std::vector<std::string> preferred;
    std::string spoken;
};

class LanguageChoiceTest : public LocalizedStringsTest, public testing::WithParamInterface<LanguageCase> {
protected:
    // Cleared after each case, so that the run language cannot carry over into later tests of the
    // same process.
    void TearDown() override { setRunLanguage(""); }
};

TEST_P(LanguageChoiceTest, TheGameSpeaksTheFirstWantedLanguageThatHasATable)
{
    const LanguageCase& wanted = GetParam();
    // With this one there are tables for en, de and pt, but none for ja, fr or zh.
    assets.write("local/strings-pt.plist", "<plist><dict><key>yes</key><string>sim</string></dict></plist>");
    setRunLanguage(wanted.runLanguage);
    if (!wanted.stored.empty()) {
        KUserDefault::getInstance()->setStringForKey("local-language", wanted.stored);
        KUserDefault::getInstance()->flush();
    }
    install.host().preferredLanguages = wanted.preferred;
    install.restart();
    testing::internal::CaptureStderr();
    EXPECT_EQ(install.game().getLocalLanguage(), wanted.spoken);
    // Passing over a language without a table is silent, unlike meeting a table that is broken.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// In FirstPreferredWithATable, ja has no table, fr_FR has none for itself or for fr, and de_AT
// falls back to de, which wins before pt is reached.
INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageChoiceTest,
    testing::Values(LanguageCase{"FreshInstallWithoutPreferences", "", "", {}, "en"},
                    LanguageCase{"FirstPreferredWithATable", "", "", {"ja", "fr_FR", "de_AT", "pt"}, "de"},
                    LanguageCase{"RegionFallsBackToItsLanguage", "", "", {"pt_BR"}, "pt"},
                    LanguageCase{"RegionWithAHyphen", "", "", {"pt-PT"}, "pt"},
                    LanguageCase{"NoPreferredTableMeansEnglish", "", "", {"ja", "zh_CN"}, "en"},
                    LanguageCase{"StoredChoiceBeatsPreferences", "", "de", {"pt"}, "de"},
                    LanguageCase{"StoredChoiceWithoutATableIsPassedOver", "", "fr", {"pt"}, "pt"},
                    LanguageCase{"RunLanguageBeatsEverything", "pt", "de", {"de"}, "pt"},
                    LanguageCase{"ACodeNamesNoOtherFile", "../local/strings-de", "", {"de/../pt"}, "en"}),
    [](const testing::TestParamInfo<LanguageCase>& choice) { return std::string(choice.param.name); });
