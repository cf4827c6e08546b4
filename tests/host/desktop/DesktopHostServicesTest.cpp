/*
 * Drives the desktop host through the game's own Nb calls and checks what comes back: lines in the
 * host log, orbs and profile fields in the game, and message boxes shown. The fixture puts the
 * host on a fresh data directory, which outlives the host itself, so a second host on the same
 * directory stands for a restart. Rewards and profile answers are checked only after frames have
 * run, while script commands are checked straight after the call.
 */
#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/HostCommands.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/platform/MessageBox.h"

#include "support/FreshInstall.h"
#include "support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using desktop::DesktopHostServices;
using Lines = std::vector<std::string>;

class DesktopHostServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list of shown boxes is static and outlives a test, so a leftover box would spoil the
        // counts below.
        engine::MessageBox::clearShown();
        startHost();
    }
    void TearDown() override { engine::MessageBox::clearShown(); }

    // The host as a new run of the program makes it.
    void startHost()
    {
        // The paths stay the same on each call, so whatever the new host knows must have come from
        // disk.
        setHostServices(std::make_unique<DesktopHostServices>(install.dataDirectory().path(), logPath()));
    }

    std::string logPath() const { return install.dataDirectory().file("host.log"); }

    Lines logLines() const
    {
        std::istringstream text(install.dataDirectory().read("host.log"));
        Lines lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    testsupport::FreshInstall install;
    // Must stay declared after `install`, since members are initialised in declaration order and
    // this reference is taken from it.
    KvoGame& game = install.game();
};

} // namespace

TEST_F(DesktopHostServicesTest, EveryCallIsLoggedInOrder)
{
    NbUpdateScore(120);
    NbFBShareScore(95);
    NbIsVideoAdReady();
    NbKeepScreenOn(true);
    NbSetPushNotificationsEnabled(false);
    NbFBinvite();
    NbTrackEvent("Game Started");
    // The log is read back line by line, so a line break inside an event name has to become a
    // space or one call would count as two entries.
    NbTrackEvent("two\nlines");
    EXPECT_EQ(logLines(), (Lines{"updateScore 120", "shareScoreFB 95", "isVideoAdReady", "keepScreenOn true",
                                 "SetPushNotificationsEnabled false", "getOS", "shareFB", "trackEvent Invite friends",
                                 "trackEvent Game Started", "trackEvent two lines"}));
}

TEST_F(DesktopHostServicesTest, InvitingSharesAndTheFirstSharePays)
{
    NbFBinvite();
    EXPECT_EQ(game.getOrbs(), 0);
    testsupport::runFrames(1);
    EXPECT_EQ(game.getOrbs(), 50);
    EXPECT_TRUE(game.isFbShared());
    NbTweet();
    testsupport::runFrames(1);
    EXPECT_EQ(game.getOrbs(), 100);
}

TEST_F(DesktopHostServicesTest, ConnectingGivesTheLocalProfileAndIsRemembered)
{
    EXPECT_FALSE(NbIsFBConnected());
    NbFBConnect();
    testsupport::runFrames(1);
    EXPECT_TRUE(NbIsFBConnected());
    EXPECT_EQ(game.getUserName(), DesktopHostServices::PROFILE_NAME);
    EXPECT_EQ(game.getUserFBId(), DesktopHostServices::PROFILE_ID);

    // No frame runs between the restart and the check, so the connection must already be known
    // once the host is built.
    startHost();
    EXPECT_TRUE(NbIsFBConnected());
    NbFBLogout();
    startHost();
    EXPECT_FALSE(NbIsFBConnected());
}

TEST_F(DesktopHostServicesTest, TheVideoPaysAfterItHasPlayed)
{
    EXPECT_TRUE(NbIsVideoAdReady());
    NbWatchVideoAd();
    EXPECT_FALSE(NbIsVideoAdReady());
    // Stops half a second short of the end; the further second then lands half a second past it.
    testsupport::runSeconds(DesktopHostServices::VIDEO_SECONDS - 0.5);
    EXPECT_EQ(game.getOrbs(), 0);
    testsupport::runSeconds(1.0);
    EXPECT_EQ(game.getOrbs(), 20);
    EXPECT_TRUE(NbIsVideoAdReady());
}

TEST_F(DesktopHostServicesTest, ThePushSettingIsKept)
{
    EXPECT_TRUE(NbIsPushNotificationsEnabled());
    NbSetPushNotificationsEnabled(false);
    startHost();
    EXPECT_FALSE(NbIsPushNotificationsEnabled());
}

TEST_F(DesktopHostServicesTest, FriendsScoresComeFromTheFileOnlyWhenConnected)
{
    // Broken on purpose: reading it raises an error box, so no box while disconnected shows that
    // the file's content never reached the game.
    install.dataDirectory().write(DesktopHostServices::FRIENDS_FILE, "[{\"id\": broken");
    NbFBRefreshFriendsScore();
    testsupport::runFrames(1);
    EXPECT_TRUE(engine::MessageBox::getShown().empty());

    NbFBConnect();
    NbFBRefreshFriendsScore();
    testsupport::runFrames(1);
    ASSERT_EQ(engine::MessageBox::getShown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::getShown()[0].title, "Error Code:102!");
}

TEST_F(DesktopHostServicesTest, ScriptCommandsPlayTheHostsAnswers)
{
    desktop::HostCommands commands;
    desktop::addHostCallbackCommands(commands);
    EXPECT_TRUE(commands.run("giveCoins", {"watchVideoAd", "0"}));
    EXPECT_TRUE(commands.run("giveCoins", {"freePush", "12"}));
    // A true result does not mean the amount was usable: this call and the next return true yet
    // pay nothing. Bad amounts are reported by `argumentFault`.
    EXPECT_TRUE(commands.run("giveCoins", {"freePush", "12x"}));
    EXPECT_TRUE(commands.run("giveCoins", {"freePush", "99999999999"}));
    EXPECT_TRUE(commands.run("userInfo", {"42", "Ada"}));
    EXPECT_FALSE(commands.run("giveCoins", {"tweet"}));
    for (const char* amount : {"abc", "12x", "99999999999", "-2147483649", ""}) {
        EXPECT_NE(commands.argumentFault("giveCoins", {"freePush", amount}), "") << amount;
    }
    for (const char* amount : {"0", "-5", "2147483647"}) {
        EXPECT_EQ(commands.argumentFault("giveCoins", {"freePush", amount}), "") << amount;
    }
    // 20 for the video plus 12 for the push. The amounts passed to `argumentFault` add nothing, so
    // checking never pays.
    EXPECT_EQ(game.getOrbs(), 32);
    EXPECT_EQ(game.getUserName(), "Ada");
    EXPECT_TRUE(commands.run("friendsScore", {"[1,"}));
    EXPECT_EQ(engine::MessageBox::getShown().size(), 1u);
}
