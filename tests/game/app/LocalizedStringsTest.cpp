#include "game/app/KvoGame.h"
#include "game/app/KUserDefault.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

namespace {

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
        assets.write("local/strings-de.plist", R"(<plist version="1.0"><dict>
            <key>quit_now</key><string>Jetzt beenden?</string><key>only_de</key><string>Nur hier</string>
            </dict></plist>)");
        install.useAssets(assets.path());
    }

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
    EXPECT_TRUE(game.loadLocalizedStrings("de"));
    EXPECT_EQ(game.getLocalizedString("quit_now"), "Quit now?");
    EXPECT_EQ(game.getLocalizedString("only_de"), "Nur hier");
    EXPECT_FALSE(game.loadLocalizedStrings("xx"));
    EXPECT_FALSE(game.loadLocalizedStrings("../local/strings-en"));
}

TEST_F(LocalizedStringsTest, AMissingLanguageFileIsLoggedAndLeavesTheTableEmpty)
{
    KUserDefault::getInstance()->setStringForKey("local-language", "fr");
    KUserDefault::getInstance()->flush();
    install.restart();
    testing::internal::CaptureStderr();
    KvoGame& game = install.game();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loading localized string failed\n");
    EXPECT_EQ(game.getLocalizedString("quit_now"), "");
}
