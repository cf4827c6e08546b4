/*
 * Drives the settings dialog with simulated touches and checks the volume sliders, the login and
 * push switches and the ways to close it. Sliders are found by name and switches by tag in the
 * open dialog, and touch points are worked out from the node's place on screen. Results are read
 * from several sides: the stored values, the volume of the playing music, the sounds started and
 * the calls the fake host recorded. A switch changes colour and caption at once while its thumb
 * glides, so tests let a little time pass before reading the thumb's place.
 */
#include "SocialDialogFixture.h"

#include "game/app/KUserDefault.h"
#include "game/app/Notifications.h"

#include "engine/events/InputFeed.h"

using engine::Node;
using engine::Slider;
using engine::Vec2;

namespace {

class SettingsTest : public SocialDialogTest {
protected:
    // Null when no dialog is open or no slider has that name, so a test asserts on it or opens the
    // dialog first.
    Slider* slider(const char* name) const
    {
        return dynamic_cast<Slider*>(openDialog() ? openDialog()->findDescendantByName(name) : nullptr);
    }

    Node* switchTrack(Settings::ButtonTag tag) const { return openDialog() ? findTagged(*openDialog(), tag) : nullptr; }

    // Searches depth first and returns the first match; a child is tested before its own
    // descendants, and the root itself is not tested. The tag must therefore be unique within the
    // dialog for the result to be certain.
    static Node* findTagged(const Node& root, int tag)
    {
        for (Node* child : root.getChildren()) {
            if (child->getTag() == tag) return child;
            if (Node* found = findTagged(*child, tag)) return found;
        }
        return nullptr;
    }

    // The place on screen of a fraction of the slider's length.
    static Vec2 along(const Slider& bar, float fraction) { return worldAt(bar, {fraction, 0.5f}); }

    // A drag of the knob from one place to another, the finger lifted at the end.
    static void drag(const Slider& bar, float from, float to)
    {
        // The finger goes by way of the midpoint, so a drag has two moves: from 0.5 to -0.2 it
        // passes 0.15. A fraction below 0 or above 1 puts the finger beyond the end of the bar.
        testsupport::press(along(bar, from));
        testsupport::move(along(bar, (from + to) / 2.0f));
        testsupport::move(along(bar, to));
        testsupport::release(along(bar, to));
    }

    // The track's colour is what tells on from off here. It is exact at once, unlike the thumb,
    // which rests at 40 when on and at 0 when off.
    static bool isOn(const Node& track) { return track.getColor() == Settings::SWITCH_ON_COLOUR; }
    static bool isOff(const Node& track) { return track.getColor() == Settings::SWITCH_OFF_COLOUR; }
    static float thumbX(const Node& track) { return track.getChildByName(Settings::THUMB_NAME)->getPositionX(); }
    static std::string caption(const Node& track)
    {
        // The cast is unchecked: it relies on the child with this name being a KvoLabel.
        return static_cast<const KvoLabel*>(track.getChildByName(Settings::CAPTION_NAME))->getString();
    }
};

} // namespace

TEST_F(SettingsTest, TheSlidersShowTheStoredVolumes)
{
    game.setMusicVolume(0.57f);
    game.setSoundVolume(0.3f);
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_NE(slider(Settings::MUSIC_SLIDER_NAME), nullptr);
    ASSERT_NE(slider(Settings::SOUND_SLIDER_NAME), nullptr);
    // The slider counts in ten-thousandths, so a volume of 0.57 is 5700 and one of 0.3 is 3000.
    EXPECT_EQ(slider(Settings::MUSIC_SLIDER_NAME)->getMaxPercent(), 10000);
    EXPECT_EQ(slider(Settings::MUSIC_SLIDER_NAME)->getPercent(), 5700);
    EXPECT_EQ(slider(Settings::SOUND_SLIDER_NAME)->getPercent(), 3000);
}

TEST_F(SettingsTest, TheMusicVolumeIsStoredAndAppliedWhenTheKnobIsLetGo)
{
    ASSERT_NE(openSettings(), nullptr);
    testsupport::runSeconds(2.0);
    const int music = lastStartOf("Music Settings.mp3");
    ASSERT_NE(music, -1);
    // Fixes the starting point: after two seconds the music plays at 0.5, so a later change can
    // only come from the slider.
    ASSERT_FLOAT_EQ(engine::AudioEngine::getInstance().getVolume(music), 0.5f);
    Slider* const bar = slider(Settings::MUSIC_SLIDER_NAME);

    testsupport::press(along(*bar, 0.5f));
    testsupport::move(along(*bar, 0.8f));
    // While the finger is down neither the stored volume nor the playing music follows the knob.
    EXPECT_EQ(game.getMusicVolume(), 0.5f);
    EXPECT_EQ(engine::AudioEngine::getInstance().getVolume(music), 0.5f);
    testsupport::release(along(*bar, 0.8f));

    // The expected volume is taken from the knob's whole-number percent, not from 0.8, because the
    // touch may land a little off. The comparisons that follow can then be exact.
    const float volume = static_cast<float>(bar->getPercent()) / 10000.0f;
    EXPECT_NEAR(volume, 0.8f, 0.001f);
    EXPECT_EQ(game.getMusicVolume(), volume);
    // The default given here, 0.5, differs from the new volume, so a key that was never written
    // would fail.
    EXPECT_EQ(KUserDefault::getInstance()->getFloatForKey("music-volume", 0.5f), volume);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getVolume(music), volume);
    // The music slider has no sample of its own.
    EXPECT_EQ(soundsStarted("UI_Button_3.mp3"), 0);
}

TEST_F(SettingsTest, TheSoundSliderPlaysItsSampleAtTheNewVolume)
{
    ASSERT_NE(openSettings(), nullptr);
    Slider* const bar = slider(Settings::SOUND_SLIDER_NAME);

    // Dragged past the left end, the knob stops at 0. At that volume the sample is not started at
    // all.
    drag(*bar, 0.5f, -0.2f);
    EXPECT_EQ(game.getSoundVolume(), 0.0f);
    EXPECT_EQ(KUserDefault::getInstance()->getFloatForKey("sound-volume", 0.5f), 0.0f);
    EXPECT_EQ(soundsStarted("UI_Button_3.mp3"), 0);

    drag(*bar, 0.0f, 0.5f);
    const float half = game.getSoundVolume();
    EXPECT_NEAR(half, 0.5f, 0.001f);
    EXPECT_EQ(soundsStartedAt("UI_Button_3.mp3", half), 1);

    // The sample is a bot sound: a release during its first second plays nothing more.
    drag(*bar, 0.5f, 0.6f);
    EXPECT_NEAR(game.getSoundVolume(), 0.6f, 0.001f);
    EXPECT_EQ(soundsStarted("UI_Button_3.mp3"), 1);
    // Takes the clock past the sample's first second, so the next release may play it again, at
    // the volume just set.
    testsupport::runSeconds(1.5);
    drag(*bar, 0.6f, 0.7f);
    EXPECT_EQ(soundsStartedAt("UI_Button_3.mp3", game.getSoundVolume()), 1);
    EXPECT_EQ(soundsStarted("UI_Button_3.mp3"), 2);
}

TEST_F(SettingsTest, ACancelledDragPutsTheKnobBackAtTheStoredVolume)
{
    ASSERT_NE(openSettings(), nullptr);
    Slider* const bar = slider(Settings::MUSIC_SLIDER_NAME);
    testsupport::press(along(*bar, 0.5f));
    testsupport::move(along(*bar, 0.9f));
    // A cancelled touch is not a release: the volume at 0.9 is dropped and the knob returns to
    // 5000, the stored 0.5.
    engine::input::touchCancelled(0, along(*bar, 0.9f));
    testsupport::runFrames(1);
    EXPECT_EQ(bar->getPercent(), 5000);
    EXPECT_EQ(game.getMusicVolume(), 0.5f);
}

TEST_F(SettingsTest, TheLoginSwitchLogsOutAtOnceAndTurnsOnOnlyWhenTheHostReportsTheLogin)
{
    host.fbConnected = true;
    ASSERT_NE(openSettings(), nullptr);
    Node* const login = switchTrack(Settings::TAG_LOGIN);
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(isOn(*login));
    EXPECT_FLOAT_EQ(thumbX(*login), 40.0f);
    EXPECT_EQ(caption(*login), loc("logout_facebook"));
    host.calls.clear();

    tapOn(*login);
    // The host is asked for its state at the tap, and the full order of calls is fixed. Colour and
    // caption change without waiting for the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"isFBConnected", "logoutFB", "trackEvent Log-out Facebook"}));
    EXPECT_TRUE(isOff(*login));
    EXPECT_EQ(caption(*login), loc("login_facebook"));
    testsupport::runSeconds(0.1);
    EXPECT_FLOAT_EQ(thumbX(*login), 0.0f);
    EXPECT_EQ(soundsStarted("UI_Button_4.mp3"), 1);

    // A host slow to forget the login: the repeated logout leaves the switch where it is.
    tapOn(*login);
    testsupport::runSeconds(0.1);
    EXPECT_EQ(hostCalls("logoutFB"), 2);
    EXPECT_FLOAT_EQ(thumbX(*login), 0.0f);
    // Still one: a logout that finds the switch already off makes no sound.
    EXPECT_EQ(soundsStarted("UI_Button_4.mp3"), 1);

    // Logged out, a tap asks the host to connect; the switch waits for its answer.
    host.fbConnected = false;
    tapOn(*login);
    EXPECT_EQ(hostCalls("connectFB"), 1);
    EXPECT_TRUE(isOff(*login));
    host.fbConnected = true;
    host.responseUserInfo("p1", "Robin");
    host.giveCoins("connectFB", 0);
    EXPECT_TRUE(isOn(*login));
    EXPECT_EQ(caption(*login), loc("logout_facebook"));
    // The answer came between frames: the glide begins with the next one.
    testsupport::runSeconds(0.1 + testsupport::FRAME_TIME);
    EXPECT_FLOAT_EQ(thumbX(*login), 40.0f);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
    EXPECT_EQ(game.getUserName(), "Robin");

    // Reports the login once more while the switch is on: the thumb must not move on from 40 and
    // the sound must not play again.
    game.triggerEvent(FB_CONNECT_NOTIFICATION);
    testsupport::runSeconds(0.1);
    EXPECT_FLOAT_EQ(thumbX(*login), 40.0f);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
}

TEST_F(SettingsTest, ThePushSwitchFollowsEachTap)
{
    ASSERT_NE(openSettings(), nullptr);
    Node* const push = switchTrack(Settings::TAG_PUSH);
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(isOff(*push));
    EXPECT_EQ(caption(*push), loc("push_notifications"));
    host.calls.clear();

    tapOn(*push);
    testsupport::runSeconds(0.1);
    EXPECT_TRUE(isOn(*push));
    EXPECT_FLOAT_EQ(thumbX(*push), 40.0f);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
    tapOn(*push);
    testsupport::runSeconds(0.1);
    EXPECT_TRUE(isOff(*push));
    EXPECT_FLOAT_EQ(thumbX(*push), 0.0f);
    EXPECT_EQ(soundsStarted("UI_Button_4.mp3"), 1);
    // Each tap first asks the host for the current setting and then sends the opposite, so the
    // host holds the truth and not the switch.
    const std::vector<std::string> expected{"IsPushNotificationsEnabled", "SetPushNotificationsEnabled true",
                                            "IsPushNotificationsEnabled", "SetPushNotificationsEnabled false"};
    EXPECT_EQ(host.calls, expected);
}

TEST_F(SettingsTest, APushSettingTheHostDoesNotKeepLeavesTheThumbOnItsTrack)
{
    ASSERT_NE(openSettings(), nullptr);
    Node* const push = switchTrack(Settings::TAG_PUSH);
    ASSERT_NE(push, nullptr);
    for (int i = 0; i < 3; ++i) {
        tapOn(*push);
        // The host forgets the setting after each tap, so all three taps read false and turn it
        // on. A thumb moved by 40 per tap would end at 120; it has to stop at 40.
        host.pushNotificationsEnabled = false;
    }
    testsupport::runSeconds(0.1);
    EXPECT_TRUE(isOn(*push));
    EXPECT_FLOAT_EQ(thumbX(*push), 40.0f);
}

TEST_F(SettingsTest, TheCloseButtonAndTheBackKeyCloseTheDialog)
{
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(soundsStarted("UI_Button_7.mp3"), 1);
    EXPECT_EQ(soundsStarted("Music Settings.mp3"), 1);
    EXPECT_FALSE(infoButton()->isVisible());
    // The helper finds any tagged node in the dialog, not just the tracks of switches.
    const Node* const close = switchTrack(Settings::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(worldAt(*close).x, W - 50.0f, 0.01f);
    EXPECT_NEAR(worldAt(*close).y, H - 50.0f, 0.01f);

    tapOn(*close);
    // Checked before time runs: the help button comes back with the tap, ahead of the dialog's
    // removal.
    EXPECT_TRUE(infoButton()->isVisible());
    testsupport::runSeconds(0.2);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(soundsStarted("Music Title Screen.mp3"), 1);

    ASSERT_NE(openSettings(), nullptr);
    testsupport::pressBack();
    testsupport::runSeconds(0.2);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(infoButton()->isVisible());
    EXPECT_EQ(soundsStarted("Music Title Screen.mp3"), 2);
}
