/*
 * Traffic between game and host is tested in both directions. The Nb functions go out to the mock,
 * which notes each call as text in host.calls, so one comparison covers names, arguments and
 * order. The mock's giveCoins and response functions come back in, and their effect shows in the
 * orb balance, the notifications, the settings file and the tracked events.
 */
#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/platform/MessageBox.h"

#include "support/FreshInstall.h"
#include "support/StoreWrites.h"
#include "NotificationRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Names = std::vector<std::string>;

class HostBridgeTest : public testing::Test {
protected:
    testsupport::FreshInstall install;
    testsupport::MockHostServices& host = install.host();
    KvoGame& game = install.game();
};

} // namespace

TEST_F(HostBridgeTest, EveryCallReachesTheHostWithItsArguments)
{
    // The OS number, the connection and the push setting differ from the 0 and false that the
    // bridge answers without a host, so these answers must come from the mock.
    host.os = 2;
    host.fbConnected = true;
    host.videoAdReady = false;
    host.pushNotificationsEnabled = true;
    NbUpdateScore(1520);
    NbFBShareScore(310);
    NbFBShare();
    NbTweet();
    NbFBConnect();
    NbFBRefreshFriendsScore();
    NbWatchVideoAd();
    EXPECT_EQ(NbGetOS(), 2);
    EXPECT_TRUE(NbIsFBConnected());
    EXPECT_FALSE(NbIsVideoAdReady());
    EXPECT_TRUE(NbIsPushNotificationsEnabled());
    NbSetPushNotificationsEnabled(false);
    NbKeepScreenOn(true);
    NbKeepScreenOn(false);
    NbTrackEvent("Game Started");
    // Queries are recorded like commands, so a bridge function that asked the host something extra
    // would show up here as one more entry.
    EXPECT_EQ(host.calls, (Names{"updateScore 1520", "shareScoreFB 310", "shareFB", "tweet", "connectFB",
                                 "refreshFBFriendsScore", "watchVideoAd", "getOS", "isFBConnected",
                                 "isVideoAdReady", "IsPushNotificationsEnabled", "SetPushNotificationsEnabled false",
                                 "keepScreenOn true", "keepScreenOn false", "trackEvent Game Started"}));
}

TEST_F(HostBridgeTest, InvitingFallsBackToSharingWhereTheHostHasNoInviteDialog)
{
    host.os = 2;
    // The OS is asked first and decides the call: 2 leads to inviteFB, 1 to shareFB. The event is
    // tracked in both cases and under the same name.
    NbFBinvite();
    EXPECT_EQ(host.calls, (Names{"getOS", "inviteFB", "trackEvent Invite friends"}));
    host.calls.clear();
    host.os = 1;
    NbFBinvite();
    EXPECT_EQ(host.calls, (Names{"getOS", "shareFB", "trackEvent Invite friends"}));
}

TEST_F(HostBridgeTest, LoggingOutIsTrackedAfterTheHostIsAsked)
{
    NbFBLogout();
    EXPECT_EQ(host.calls, (Names{"logoutFB", "trackEvent Log-out Facebook"}));
}

TEST_F(HostBridgeTest, WithoutAHostCallsDoNothingAndQueriesSayNo)
{
    // From here on there is no object to forward to. Commands must return quietly, and queries
    // fall back to 0 or false.
    setHostServices(nullptr);
    NbTweet();
    NbFBinvite();
    EXPECT_EQ(NbGetOS(), 0);
    EXPECT_FALSE(NbIsFBConnected());
    EXPECT_FALSE(NbIsVideoAdReady());
    EXPECT_FALSE(NbIsPushNotificationsEnabled());
}

TEST_F(HostBridgeTest, TheFirstShareAndTheFirstTweetPayOnce)
{
    NotificationRecorder recorder;
    // Each reward is one write, its orbs and the flag that it was paid together.
    testsupport::StoreWrites writes(install.settingsFile());
    // The amount sent by the host is ignored for shares and tweets: 0 and 999 both pay 50. The
    // second call of a pair finds its flag set and pays nothing.
    host.giveCoins("shareFB", 0);
    host.giveCoins("shareFB", 0);
    EXPECT_EQ(game.getOrbs(), 50);
    EXPECT_TRUE(game.isFbShared());
    // Still one after two callbacks, so the repeated one did not write either.
    EXPECT_EQ(writes.count(), 1);
    host.giveCoins("tweet", 999);
    host.giveCoins("tweet", 999);
    EXPECT_EQ(game.getOrbs(), 100);
    EXPECT_TRUE(game.isTweeted());
    EXPECT_EQ(writes.count(), 2);
    // Orbs are announced before the success, so whoever reacts to the success finds the balance
    // already raised. Four callbacks give two pairs.
    EXPECT_EQ(recorder.names, (Names{"ORBS_CHANGED_NOTIFICATION", "FB_SHARE_SUCCESS_NOTIFICATION",
                                     "ORBS_CHANGED_NOTIFICATION", "TWEET_SUCCESS_NOTIFICATION"}));
    // The flag has to come back from the store too, or a restart would let the same share pay
    // again.
    install.restart();
    install.host().giveCoins("shareFB", 0);
    EXPECT_EQ(install.game().getOrbs(), 100);
}

TEST_F(HostBridgeTest, EveryCompletedVideoPays)
{
    NotificationRecorder recorder;
    // A video is worth 20 orbs whatever amount the host names, and no flag limits it: 500 and 0
    // together give 40.
    host.giveCoins("watchVideoAd", 500);
    host.giveCoins("watchVideoAd", 0);
    EXPECT_EQ(game.getOrbs(), 40);
    EXPECT_EQ(recorder.names, (Names{"ORBS_CHANGED_NOTIFICATION", "WATCH_VIDEO_SUCCESS_NOTIFICATION",
                                     "ORBS_CHANGED_NOTIFICATION", "WATCH_VIDEO_SUCCESS_NOTIFICATION"}));
    EXPECT_EQ(host.calls, (Names{"trackEvent Video Watched", "trackEvent Video Watched"}));
}

TEST_F(HostBridgeTest, ConnectingIsRememberedAndAnnouncedWithoutOrbs)
{
    NotificationRecorder recorder;
    // The 50 is ignored, and no change of orbs is announced because none took place.
    host.giveCoins("connectFB", 50);
    EXPECT_EQ(game.getOrbs(), 0);
    EXPECT_EQ(recorder.names, (Names{"FB_CONNECT_NOTIFICATION"}));
    EXPECT_EQ(host.calls, (Names{"trackEvent Log-in Facebook"}));
}

TEST_F(HostBridgeTest, PushedOrbsAreTheHostsAmount)
{
    NotificationRecorder recorder;
    // Here, unlike the other callbacks, the host's number counts. An amount of zero is still a
    // valid push and is announced, although the balance stays the same.
    host.giveCoins("freePush", 0);
    EXPECT_EQ(recorder.names, (Names{"ORBS_CHANGED_NOTIFICATION"}));
    host.giveCoins("freePush", 25);
    EXPECT_EQ(game.getOrbs(), 25);
    install.restart();
    EXPECT_EQ(install.game().getOrbs(), 25);
}

TEST_F(HostBridgeTest, UnknownOrMissingCallbackTypesChangeNothing)
{
    // One paid video first, so that there is a balance of 20 and a written file for the bad
    // callbacks to damage.
    host.giveCoins("watchVideoAd", 0);
    const std::string storedBefore = install.dataDirectory().read("settings.plist");
    NotificationRecorder recorder;
    // Types must match exactly: a trailing space or line break, other capitals or a mere beginning
    // of a known type are not accepted.
    for (const char* type : {"", "shareFB ", "SHAREFB", "watch", "freePush\n", "coins"}) host.giveCoins(type, 70);
    host.giveCoins(nullptr, 70);
    // A known type with a negative amount is turned down as well, so a push cannot take orbs away.
    host.giveCoins("freePush", -70);
    // Half a profile is dropped whole: with either part null, the name stays at its default "You".
    host.responseUserInfo(nullptr, "x");
    host.responseUserInfo("x", nullptr);
    host.responseFriendsScore(nullptr);
    EXPECT_EQ(game.getOrbs(), 20);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(install.dataDirectory().read("settings.plist"), storedBefore);
    EXPECT_EQ(game.getUserName(), "You");
}

TEST_F(HostBridgeTest, TheProfileFromTheHostIsStored)
{
    // The name has bytes outside ASCII, which must come through scrambling, Base64 and the file
    // unchanged.
    host.responseUserInfo("10203040", "Zoë 😀");
    install.restart();
    EXPECT_EQ(install.game().getUserFBId(), "10203040");
    EXPECT_EQ(install.game().getUserName(), "Zoë 😀");
}

TEST_F(HostBridgeTest, AMalformedFriendsListIsReported)
{
    // The list of shown boxes belongs to the whole process, so it is emptied before the test to
    // get a true count and after it to leave nothing to later tests.
    engine::MessageBox::clearShown();
    // The text breaks off after the first key, so parsing must fail, and that is shown to the
    // player as one box.
    host.responseFriendsScore("[{\"id\":");
    ASSERT_EQ(engine::MessageBox::getShown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::getShown()[0].title, "Error Code:102!");
    EXPECT_EQ(engine::MessageBox::getShown()[0].text, "JSON Parsing error");
    engine::MessageBox::clearShown();
}
