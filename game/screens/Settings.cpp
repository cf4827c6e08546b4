/*
 * Lays out two volume groups and two switches by fractions of the frame, and passes the player's
 * changes to the game and the host. Sliders report through their own callback to
 * sliderVolumeEvent, while switch taps arrive through clickableNodes and onEventClick. The
 * switches keep their state differently: the login switch is judged by its track colour and turned
 * in turnLoginSwitch alone, while the push switch asks the host at each tap. Parts are found again
 * by name or tag, so those must stay unique within their parent.
 */
#include "game/screens/Settings.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/screens/DialogParts.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <new>

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT_SHARE = 0.68f;
constexpr float TITLE_SIZE = 77.0f;
constexpr float VOLUME_CAPTION_SIZE = 25.0f;
constexpr float SWITCH_CAPTION_SIZE = 30.0f;
const Vec2 TITLE_PLACE{0.5f, 0.86f};
const Vec2 MUSIC_GROUP_PLACE{0.5f, 0.63f};
const Vec2 SOUND_GROUP_PLACE{0.5f, 0.44f};
// The least room between the music and the sound group.
constexpr float GROUP_GAP = 12.0f;
const Vec2 LOGIN_SWITCH_PLACE{0.275f, 0.28f};
const Vec2 PUSH_SWITCH_PLACE{0.275f, 0.2f};
const Vec2 VOLUME_CAPTION_PLACE{0.5f, 0.7f};
const Vec2 SLIDER_PLACE{0.5f, 0.35f};
// Fractions of the track, not of the frame: an x of 1.2 starts the caption a fifth of the track's
// width past its right end.
const Vec2 SWITCH_CAPTION_PLACE{1.2f, 0.5f};
// The least room between a switch's caption and the frame's right edge.
constexpr float CAPTION_MARGIN = 30.0f;
// The thumb's left edge at these fractions of the track.
constexpr float THUMB_ON_X = 0.5f;
constexpr float THUMB_OFF_X = 0.0f;
constexpr int THUMB_MOVE_TAG = 7101;
constexpr int TRACK_TINT_TAG = 7102;

std::string loc(const char* key)
{
    return KvoGame::getInstance()->getLocalizedString(key);
}

int volumeToPercent(float volume)
{
    // Rounded, so that a stored volume shows on the knob as the percent it came from.
    return static_cast<int>(std::lround(volume * static_cast<float>(Settings::SLIDER_MAX_PERCENT)));
}

Vec2 thumbPlace(const Node& track, bool on)
{
    return fractionOf(track, {on ? THUMB_ON_X : THUMB_OFF_X, 0.5f});
}

// The thumb glides to its place for the state. Moving to the place rather than by a distance keeps
// it on the track whatever the taps before.
void moveThumb(const Node& track, bool on)
{
    Node* const thumb = track.getChildByName(Settings::THUMB_NAME);
    if (thumb == nullptr) return;
    // A second tap within 0.1 s would otherwise leave two moves pulling the thumb to opposite
    // ends.
    thumb->stopActionByTag(THUMB_MOVE_TAG);
    Action* const move = MoveTo::create(Settings::SWITCH_SECONDS, thumbPlace(track, on));
    move->setTag(THUMB_MOVE_TAG);
    thumb->runAction(move);
}

// A caption longer than the room to the frame's right edge is drawn smaller, never past the edge.
void fitCaption(KvoLabel& caption, const Node& frame)
{
    // Back to full size first, so that a short text set after a long one does not keep the smaller
    // scale.
    caption.setScale(1.0f);
    // The caption's position is in its track's coordinates but the room is measured in the
    // frame's, hence the way through world space.
    const float start = frame.convertToNodeSpace(caption.getParent()->convertToWorldSpace(caption.getPosition())).x;
    const float room = frame.getContentSize().width - CAPTION_MARGIN - start;
    const float width = caption.getContentSize().width;
    // In a frame 600 wide with the caption starting at 230, the room is 600 - 30 - 230 = 340, so a
    // text 425 wide is drawn at 0.8. With no room left the scale stays 1, as zero or a negative
    // scale would hide or mirror the text.
    if (width > room && room > 0.0f) caption.setScale(room / width);
}

void setCaption(const Node& track, const Node& frame, const std::string& text)
{
    if (auto* const caption = dynamic_cast<KvoLabel*>(track.getChildByName(Settings::CAPTION_NAME))) {
        caption->setString(text);
        fitCaption(*caption, frame);
    }
}

} // namespace

Settings* Settings::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Settings();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

Settings::~Settings() = default;

bool Settings::init(ColorLayer* layer)
{
    if (!KDialog::init(layer)) return false;
    // The height is set before any part is added: the parts are placed by the frame's size, and
    // addVolumeGroup works out its spacing from frameHeight.
    frameHeight = FRAME_HEIGHT_SHARE * visibleSize.height;
    frame->setPreferredSize({frameWidth, frameHeight});

    Sprite* const closeButton = addCloseButton(*frame, visibleSize, TAG_CLOSE);
    addText(*frame, loc("settings"), TITLE_SIZE, Color3B::black(), fractionOf(*frame, TITLE_PLACE));
    addVolumeGroup(MUSIC_GROUP_PLACE, "music_volume", MUSIC_SLIDER_NAME, game->getMusicVolume());
    addVolumeGroup(SOUND_GROUP_PLACE, "game_volume", SOUND_SLIDER_NAME, game->getSoundVolume());
    // Asked once, so that the switch's colour and its caption cannot disagree.
    const bool connected = NbIsFBConnected();
    Node* const login =
        addSwitch(LOGIN_SWITCH_PLACE, TAG_LOGIN, connected, loc(connected ? "logout_facebook" : "login_facebook"));
    Node* const push = addSwitch(PUSH_SWITCH_PLACE, TAG_PUSH, NbIsPushNotificationsEnabled(), loc("push_notifications"));

    for (Node* button : {static_cast<Node*>(closeButton), login, push}) {
        if (button != nullptr) clickableNodes.pushBack(button);
    }
    return true;
}

void Settings::addVolumeGroup(const Vec2& place, const char* captionKey, const char* sliderName, float volume)
{
    Sprite* const group = Sprite::createWithSpriteFrameName("sound-frame.png");
    if (group == nullptr) return;
    group->setPosition(fractionOf(*frame, place));
    // On the least tall screens the two groups would touch: both are drawn a little smaller.
    const float spacing = (MUSIC_GROUP_PLACE.y - SOUND_GROUP_PLACE.y) * frameHeight;
    // On a screen 960 high the frame is 652.8 and the group centres lie 0.19 of that apart, about
    // 124. A picture 130 high needs 142 with the gap, so it is scaled to 112 / 130, about 0.86.
    const float height = group->getContentSize().height;
    if (height + GROUP_GAP > spacing) group->setScale((spacing - GROUP_GAP) / height);
    frame->addChild(group);
    addText(*group, loc(captionKey), VOLUME_CAPTION_SIZE, Color3B::white(), fractionOf(*group, VOLUME_CAPTION_PLACE));

    Slider* const slider = Slider::create("slider-track.png", "slider-thumb.png", "slider-thumb.png",
                                          "slider-progress.png", PictureSource::SPRITE_FRAME);
    if (slider == nullptr) return;
    slider->setMaxPercent(SLIDER_MAX_PERCENT);
    slider->setPercent(volumeToPercent(volume));
    slider->setName(sliderName);
    slider->setPosition(fractionOf(*group, SLIDER_PLACE));
    slider->setEventCallback([this](Slider* sender, Slider::EventType type) { sliderVolumeEvent(sender, type); });
    group->addChild(slider);
}

Node* Settings::addSwitch(const Vec2& place, int switchTag, bool on, const std::string& caption)
{
    Sprite* const track = Sprite::createWithSpriteFrameName(SWITCH_TRACK_FRAME);
    if (track == nullptr) return nullptr;
    track->setPosition(fractionOf(*frame, place));
    track->setColor(on ? SWITCH_ON_COLOUR : SWITCH_OFF_COLOUR);
    // The tag serves twice: onEventClick picks the action by it, and the track is looked up by it
    // among the frame's direct children.
    track->setTag(switchTag);
    frame->addChild(track);
    if (Sprite* const thumb = Sprite::createWithSpriteFrameName(SWITCH_THUMB_FRAME)) {
        thumb->setName(THUMB_NAME);
        thumb->setAnchorPoint({0.0f, 0.5f});
        thumb->setPosition(thumbPlace(*track, on));
        track->addChild(thumb);
    }
    if (KvoLabel* const text = addText(*track, caption, SWITCH_CAPTION_SIZE, Color3B::black(),
                                       fractionOf(*track, SWITCH_CAPTION_PLACE), {0.0f, 0.5f})) {
        text->setName(CAPTION_NAME);
        fitCaption(*text, *frame);
    }
    return track;
}

void Settings::sliderVolumeEvent(Slider* sender, Slider::EventType type)
{
    // The two sliders share this handler and are told apart by name; whatever is not the music
    // slider counts as the sound slider.
    const bool music = sender->getName() == MUSIC_SLIDER_NAME;
    if (type == Slider::EventType::KNOB_CANCELLED) {
        // Dragging stores nothing before the release, so the game still holds the volume the knob
        // started from.
        sender->setPercent(volumeToPercent(music ? game->getMusicVolume() : game->getSoundVolume()));
        return;
    }
    if (type != Slider::EventType::KNOB_RELEASED) return;
    // A knob at 2500 of 10000 gives 0.25; the casts keep the division from being done in whole
    // numbers.
    const float volume = static_cast<float>(sender->getPercent()) / static_cast<float>(sender->getMaxPercent());
    if (music) {
        game->setMusicVolume(volume);
        return;
    }
    game->setSoundVolume(volume);
    // Comes after the new volume is set, so the click can serve as a sample of it; at zero there
    // is nothing to hear.
    if (volume != 0.0f) game->playSound("UI_Button_3.mp3", true);
}

void Settings::changeFbLoginSetting()
{
    if (!NbIsFBConnected()) {
        // The switch is not touched here, because the login may still fail or be cancelled;
        // onEventNotification turns it when the host reports success.
        NbFBConnect();
        return;
    }
    NbFBLogout();
    turnLoginSwitch(false);
}

void Settings::fbLoginSucessCallback()
{
    turnLoginSwitch(true);
}

void Settings::turnLoginSwitch(bool on)
{
    Node* const track = frame->getChildByTag(TAG_LOGIN);
    const Color3B& colour = on ? SWITCH_ON_COLOUR : SWITCH_OFF_COLOUR;
    // A switch already in that state stays put: a repeated login report or logout tap moves nothing.
    if (track == nullptr || track->getColor() == colour) return;
    // Set at once, not tinted as in changePushSetting: the check above reads the colour as the
    // switch's state, and a half-finished tint would match neither.
    track->setColor(colour);
    moveThumb(*track, on);
    setCaption(*track, *frame, loc(on ? "logout_facebook" : "login_facebook"));
    game->playSound(on ? "UI_Button_6.mp3" : "UI_Button_4.mp3");
}

void Settings::changePushSetting()
{
    // The new state comes from the host and not from the track's colour, which may be halfway
    // through a tint.
    const bool on = !NbIsPushNotificationsEnabled();
    NbSetPushNotificationsEnabled(on);
    game->playSound(on ? "UI_Button_6.mp3" : "UI_Button_4.mp3");
    Node* const track = frame->getChildByTag(TAG_PUSH);
    // The setting is already changed and the sound played, so a missing track costs only the
    // animation.
    if (track == nullptr) return;
    track->stopActionByTag(TRACK_TINT_TAG);
    Action* const tint = TintTo::create(SWITCH_SECONDS, on ? SWITCH_ON_COLOUR : SWITCH_OFF_COLOUR);
    tint->setTag(TRACK_TINT_TAG);
    track->runAction(tint);
    moveThumb(*track, on);
}

void Settings::show()
{
    if (shown) return;
    KDialog::show();
    setInfoButtonVisible(false);
}

void Settings::hide()
{
    if (!shown) return;
    KDialog::hide();
    setInfoButtonVisible(true);
}

void Settings::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_LOGIN:
        changeFbLoginSetting();
        break;
    case TAG_PUSH:
        changePushSetting();
        break;
    default:
        break;
    }
}

void Settings::onEventNotification(const std::string& notification)
{
    if (notification == FB_CONNECT_NOTIFICATION) fbLoginSucessCallback();
}

void Settings::onEnter()
{
    KDialog::onEnter();
    game->playSound("UI_Button_7.mp3");
    playMusicWithCrossFadeEffect("Music Settings.mp3");
}

void Settings::onExit()
{
    // A dialog replaced by a newer one leaves without hide: the help button comes back all the same.
    if (shown) setInfoButtonVisible(true);
    KDialog::onExit();
    // Closing by hide and being replaced both pass through here, so the title music comes back
    // either way.
    playMusicWithCrossFadeEffect("Music Title Screen.mp3");
}
