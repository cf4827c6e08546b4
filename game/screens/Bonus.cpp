/*
 * Builds a dialog with three reward buttons and closes it up as the one-time ones are spent. init
 * lays out all three, hides those already used and lists them in clickableNodes; arrangeBox reads
 * that list and the buttons' visibility to choose the frame height and the rows. A click only
 * starts a request to the host, and the button goes when onEventNotification hears of success and
 * runs arrangeBox again. The orb counter's place is saved in init before the lift, and onExit
 * restores it.
 */
#include "game/screens/Bonus.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/screens/DialogContent.h"
#include "game/screens/OrbCounter.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/NoVideo.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <new>
#include <vector>

using namespace engine;

namespace {

constexpr Color3B TITLE_COLOUR{237, 40, 83};
constexpr float CLOSE_INSET_RIGHT = 50.0f;
constexpr float CLOSE_INSET_TOP = 70.0f;
constexpr int BUTTON_COUNT = 3;

// The y fractions of the buttons left once some are spent, the video button lowest.
constexpr float TWO_BUTTON_ROWS[] = {0.3f, 0.6f};
constexpr float ONE_BUTTON_ROW = 0.46f;

// The video button's picture keeps its rounded ends when stretched.
void setVideoButtonInsets(NineSliceSprite& button)
{
    button.setInsetLeft(48.0f);
    button.setInsetTop(44.0f);
    button.setInsetRight(48.0f);
    button.setInsetBottom(50.0f);
}

} // namespace

Bonus* Bonus::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Bonus();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

bool Bonus::init(ColorLayer* layer)
{
    if (!KDialog::init(layer)) return false;
    frameHeight = FRAME_HEIGHT_SHARE * visibleSize.height;
    frame->setPreferredSize({frameWidth, frameHeight});

    // Placed by fraction, so that it keeps its share of the frame as the frame closes up.
    Sprite* const close = addCloseButton(*frame, {});
    if (close != nullptr) {
        // Measured against the full frame: one of 500 by 700 points gives 450 / 500 and 630 / 700,
        // so 0.9 both ways. Shortened to 590, it has the button at 531, still inside, where a
        // fixed 630 would lie above the frame.
        close->setNormalizedPosition(
            {(frameWidth - CLOSE_INSET_RIGHT) / frameWidth, (frameHeight - CLOSE_INSET_TOP) / frameHeight});
    }
    addLabel(*frame, game->getLocalizedString("bonus"), 60.0f, TITLE_COLOUR, {0.5f, 0.85f});

    Node* const share = addRewardButton(Sprite::createWithSpriteFrameName("btn-fb-share.png"), {0.5f, 0.67f}, TAG_SHARE,
                                        "50_coins", "share_on_facebook", "fb-ico.png");
    // A spent button is hidden, not left out: it stays in the frame and in clickableNodes, and
    // arrangeBox counts by visibility.
    if (share != nullptr) share->setVisible(!game->isFbShared());
    Node* const tweet = addRewardButton(Sprite::createWithSpriteFrameName("btn-tweet.png"), {0.5f, 0.44f}, TAG_TWEET,
                                        "50_coins", "share_on_twitter", "twitter-ico.png");
    if (tweet != nullptr) tweet->setVisible(!game->isTweeted());
    NineSliceSprite* const videoPicture = NineSliceSprite::createWithSpriteFrameName("btn-watch-video.png");
    if (videoPicture != nullptr) setVideoButtonInsets(*videoPicture);
    addRewardButton(videoPicture, {0.5f, 0.21f}, TAG_VIDEO, "20_coins", "watch_an_ad", "watch-video-ico.png");

    // arrangeBox takes the buttons in this order: video, tweet, share.
    for (Node* const node : {static_cast<Node*>(close), static_cast<Node*>(videoPicture), tweet, share}) {
        if (node != nullptr) clickableNodes.pushBack(node);
    }

    if (Node* const counter = findScreenOrbCounter(colorLayer)) {
        // Read before the lift, which overwrites the old place. init has to lift the counter
        // itself, because arrangeBox returns early while all three buttons remain.
        savedOrbCounterPosition = getOrbCounterPlace(*counter);
        liftOrbCounterAboveFrame(*counter, *frame, frameHeight);
    }
    arrangeBox();
    return true;
}

// The labels and the icon become children of the button, so hiding it hides them too. Their
// fractions are of the button's size: y = -0.3 sets the explanation below its bottom edge. A null
// picture adds nothing and returns null, which init passes over.
Node* Bonus::addRewardButton(Node* button, const Vec2& fraction, int buttonTag, const char* rewardKey,
                             const char* explanationKey, const char* iconName)
{
    if (button == nullptr) return nullptr;
    button->setTag(buttonTag);
    frame->addChild(button);
    button->setNormalizedPosition(fraction);
    addLabel(*button, game->getLocalizedString(rewardKey), 45.0f, Color3B::white(), {0.5f, 0.5f});
    addLabel(*button, game->getLocalizedString(explanationKey), 28.0f, Color3B::black(), {0.5f, -0.3f});
    addPicture(*button, iconName, {0.05f, 0.9f});
    return button;
}

// The height is worked out anew from the full share, so a repeated call does not shorten the frame
// twice. With 1000 visible points the frame is 660 high for three buttons, 550 for two and 440 for
// one.
void Bonus::arrangeBox()
{
    std::vector<Node*> remaining;
    for (std::size_t i = 1; i < clickableNodes.size(); ++i) {
        if (clickableNodes.at(i)->isVisible()) remaining.push_back(clickableNodes.at(i));
    }
    const int count = static_cast<int>(remaining.size());
    if (count == BUTTON_COUNT || count == 0) return;

    frameHeight = FRAME_HEIGHT_SHARE * visibleSize.height - static_cast<float>(BUTTON_COUNT - count) * BUTTON_ROW_HEIGHT;
    frame->setPreferredSize({frameWidth, frameHeight});
    if (count == 1) {
        remaining.front()->setNormalizedPosition({0.5f, ONE_BUTTON_ROW});
    } else {
        // count is 2 here, which keeps i inside the two rows. The list runs from the bottom up:
        // with sharing spent, the video goes to 0.3 and the tweet to 0.6.
        for (int i = 0; i < count; ++i) remaining[static_cast<std::size_t>(i)]->setNormalizedPosition({0.5f, TWO_BUTTON_ROWS[i]});
    }
    if (Node* const counter = findScreenOrbCounter(colorLayer)) liftOrbCounterAboveFrame(*counter, *frame, frameHeight);
}

void Bonus::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_SHARE:
        NbFBShare();
        break;
    case TAG_TWEET:
        NbTweet();
        break;
    case TAG_VIDEO:
        if (NbIsVideoAdReady()) {
            NbWatchVideoAd();
        } else if (NoVideo* const dialog = NoVideo::createDialog(colorLayer)) {
            dialog->show();
        }
        break;
    default:
        break;
    }
}

void Bonus::onEventNotification(const std::string& notification)
{
    int spentButton = 0;
    if (notification == FB_SHARE_SUCCESS_NOTIFICATION) {
        spentButton = TAG_SHARE;
    } else if (notification == TWEET_SUCCESS_NOTIFICATION) {
        spentButton = TAG_TWEET;
    } else {
        return;
    }
    // A hidden button is still found by its tag, so a second success message changes nothing.
    if (Node* const button = frame->getChildByTag(spentButton)) button->setVisible(false);
    arrangeBox();
}

void Bonus::onExit()
{
    KDialog::onExit();
    if (Node* const counter = findScreenOrbCounter(colorLayer)) putOrbCounterBack(*counter, savedOrbCounterPosition);
}
