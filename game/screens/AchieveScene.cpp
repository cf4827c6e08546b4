/*
 * Builds the achievements screen: a close button, a title, three statistics and a scrolling list
 * with one item per achievement id. Everything hangs from contentLayer, which init creates before
 * the parts that add themselves to it, and which onEnter scales for the opening pop. Positions are
 * shares of the visible size, or of the plate for an item's texts. Missing pictures, fonts or
 * widgets leave gaps but do not stop the screen from opening. The close button and the back button
 * both lead to the home view through showHome.
 */
#include "game/screens/AchieveScene.h"

#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ListView.h"

#include <new>

using namespace engine;

namespace {

constexpr Color4B SCREEN_COLOR{239, 233, 220, 255};
constexpr Color3B BLACK{0, 0, 0};
constexpr const char* ENTER_SOUND = "UI_Button_14.mp3";
constexpr const char* MUSIC = "Music Achievements.mp3";

constexpr float TITLE_SIZE = 68.0f;
constexpr float STATISTIC_SIZE = 26.0f;
constexpr float HEADER_ROW_Y = 0.95f;
constexpr float LIST_HEIGHT_SHARE = 0.85f;

constexpr Size PLATE_SIZE{460.0f, 140.0f};
constexpr float NAME_SIZE = 36.0f;
constexpr float DESCRIPTION_SIZE = 24.0f;
constexpr float DESCRIPTION_LINE_SPACING = -4.0f;
constexpr float TEXT_X = 0.04f;
// A two-line description lifts both texts by this share of the plate.
constexpr float TWO_LINE_LIFT = 0.05f;
// Shares of the plate's height: on a plate 140 high the name sits at 81.2 and the description's
// top at 61.6, or at 88.2 and 68.6 when lifted.
constexpr float NAME_Y = 0.58f;
constexpr float DESCRIPTION_Y = 0.44f;
// Here it stands for a line break inside a localised description, not for a printf argument.
constexpr const char* LINE_BREAK_MARK = "%s";

std::string withoutSpaces(const std::string& id)
{
    // Only the space character is dropped; case and other characters stay, so "Sky High" becomes
    // "SkyHigh".
    std::string key;
    for (const char c : id) {
        if (c != ' ') key += c;
    }
    return key;
}

// A picture that could not be loaded is an empty sprite, so that the layout stays whole.
Sprite* pictureOrEmpty(const std::string& frameName)
{
    Sprite* const picture = Sprite::createWithSpriteFrameName(frameName);
    return picture != nullptr ? picture : Sprite::create();
}

// A black text anchored at its left middle; null when the font cannot be used.
KvoLabel* blackText(const std::string& text, float size)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label == nullptr) return nullptr;
    // Text grows to the right from its position, so a longer number does not shift the start of
    // the row.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setColor(0, 0, 0);
    return label;
}

} // namespace

Scene* AchieveScene::createScene()
{
    auto* const screen = new (std::nothrow) AchieveScene();
    // The screen is made first, so if it fails no empty scene is created and the caller gets null.
    if (autoreleaseIfInitialised(screen, screen && screen->init()) == nullptr) return nullptr;
    Scene* const scene = Scene::create();
    if (scene != nullptr) scene->addChild(screen);
    return scene;
}

bool AchieveScene::init()
{
    if (!initWithColor(SCREEN_COLOR)) return false;
    // Centred on the screen, so that its pop scales about the middle.
    contentLayer = Layer::create();
    if (contentLayer == nullptr) return false;
    // The position then refers to the layer's anchor point instead of its lower-left corner;
    // without this, half the screen size would push the content up and to the right.
    contentLayer->setIgnoreAnchorPointForPosition(false);
    contentLayer->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    addChild(contentLayer);

    Sprite* const close = pictureOrEmpty("btn-close.png");
    close->setColor(BLACK);
    close->setPosition(0.93f * visibleSize.width, 0.96f * visibleSize.height);
    // onEventClick compares against this tag, so the two must stay the same.
    contentLayer->addChild(close, 0, TAG_CLOSE);

    // Without a usable font only the title is missing.
    if (KvoLabel* const title = blackText(game->getLocalizedString("achievements"), TITLE_SIZE)) {
        title->setPosition(0.07f * visibleSize.width, 0.89f * visibleSize.height);
        contentLayer->addChild(title);
    }
    createHeader();
    createLevels();

    clickableNodes.pushBack(close);
    return true;
}

void AchieveScene::createHeader()
{
    // Icon and text positions are shares of the width: on a screen 800 wide the icon stands at 80
    // and its text starts at 104. The text has room up to the next icon at 0.38.
    addStatistic("ico-feet.png", 0.10f, std::to_string(game->getHighScore()) + " ft", 0.13f, BEST_HEIGHT_NAME);
    addStatistic("ico-skull.png", 0.38f, std::to_string(game->getTotalEnemiesKilled()), 0.41f, ENEMIES_KILLED_NAME);
    addStatistic("ico-bot-death.png", 0.56f, std::to_string(game->getTotalgameOver()), 0.60f, RUNS_LOST_NAME);
}

void AchieveScene::addStatistic(const char* icon, float iconX, const std::string& text, float textX, const char* labelName)
{
    const float y = HEADER_ROW_Y * visibleSize.height;
    Sprite* const picture = pictureOrEmpty(icon);
    picture->setPosition(iconX * visibleSize.width, y);
    contentLayer->addChild(picture);
    if (KvoLabel* const label = blackText(text, STATISTIC_SIZE)) {
        label->setPosition(textX * visibleSize.width, y);
        // The name lets the label be looked up among the layer's children later.
        contentLayer->addChild(label, 0, labelName);
    }
}

void AchieveScene::createLevels()
{
    list = ListView::create();
    if (list == nullptr) return;
    list->setBounceEnabled(true);
    // The list covers the lower 85 % of the screen, which leaves the title at 0.89 and the
    // statistics at 0.95 above it.
    list->setContentSize({visibleSize.width, LIST_HEIGHT_SHARE * visibleSize.height});
    list->setPosition(0.0f, 0.0f);
    contentLayer->addChild(list);

    // Items only take the touches that scroll the list.
    Widget* const model = Widget::create();
    // Stopping here leaves an empty list, and init still succeeds.
    if (model == nullptr) return;
    model->setContentSize({visibleSize.width, ITEM_HEIGHT});
    model->setTouchEnabled(true);
    // The model must be complete and set before the loop, since the default items take their size
    // and touch setting from it.
    list->setItemModel(model);
    for (const char* id : ACHIEVEMENT_IDS) {
        list->pushBackDefaultItem();
        // Calling back() on an empty list is undefined, so a push that added nothing ends the
        // filling.
        if (list->getItems().empty()) return;
        fillItem(*list->getItems().back(), id);
    }

    // Blank space after the last achievement, so that it can be scrolled clear of the screen's
    // bottom edge.
    Widget* const endSpace = Widget::create();
    if (endSpace == nullptr) return;
    endSpace->setContentSize({visibleSize.width, END_SPACE_HEIGHT});
    list->pushBackCustomItem(endSpace);
}

void AchieveScene::fillItem(Node& item, const std::string& id)
{
    const Size& size = item.getContentSize();
    // The picture's name keeps the spaces of the id, while the text keys drop them: "Sky High"
    // looks for "Sky High.png" but "SkyHigh_description". A locked achievement shows the common
    // picture, though its name and description still appear.
    Sprite* const picture = pictureOrEmpty((game->isAchievementUnlocked(id) ? id : "achievement_locked") + ".png");
    picture->setPosition(0.17f * size.width, 0.5f * size.height);
    item.addChild(picture, 0, PICTURE_NAME);

    NineSliceSprite* const plate = NineSliceSprite::createWithSpriteFrameName("btn-scale9-3.png");
    // Both texts are children of the plate, so without it the item shows its picture alone.
    if (plate == nullptr) return;
    plate->setPreferredSize(PLATE_SIZE);
    plate->setPosition(0.6f * size.width, 0.5f * size.height);
    item.addChild(plate, 0, PLATE_NAME);

    const std::string description = game->getLocalizedString(getDescriptionKey(id));
    // The mark is searched in the raw text, before withLineBreaks processes it for display.
    const float lift = description.find(LINE_BREAK_MARK) != std::string::npos ? TWO_LINE_LIFT : 0.0f;
    const std::string localName = game->getLocalizedString(getNameKey(id));
    // An id with no translated name is shown as it is, spaces included, so the heading is not
    // blank.
    if (KvoLabel* const heading = blackText(localName.empty() ? id : localName, NAME_SIZE)) {
        heading->setPosition(TEXT_X * PLATE_SIZE.width, (NAME_Y + lift) * PLATE_SIZE.height);
        plate->addChild(heading, 0, TITLE_NAME);
    }
    if (KvoLabel* const lines = blackText(withLineBreaks(description), DESCRIPTION_SIZE)) {
        lines->setHorizontalAlignment(TextHAlignment::LEFT);
        lines->setLineSpacing(DESCRIPTION_LINE_SPACING);
        // Replaces the left-middle anchor from blackText: with the top fixed, a second line
        // extends downwards and does not run into the name.
        lines->setAnchorPoint({0.0f, 1.0f});
        lines->setPosition(TEXT_X * PLATE_SIZE.width, (DESCRIPTION_Y + lift) * PLATE_SIZE.height);
        plate->addChild(lines, 0, DESCRIPTION_NAME);
    }
}

std::string AchieveScene::getDescriptionKey(const std::string& id)
{
    return withoutSpaces(id) + "_description";
}

std::string AchieveScene::getNameKey(const std::string& id)
{
    return withoutSpaces(id) + "_name";
}

void AchieveScene::onEnter()
{
    KLayer::onEnter();
    // The content swells to 1.05, shrinks to 0.95 and settles at 1 in 0.22 seconds altogether. The
    // last step must end at exactly 1, or the layout would stay scaled. It runs on each entry, not
    // once per object.
    contentLayer->runAction(Sequence::create(
        {ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.08f, 0.95f), ScaleTo::create(0.08f, 1.0f)}));
    game->playSound(ENTER_SOUND);
    playMusicWithCrossFadeEffect(MUSIC);
}

void AchieveScene::onEventClick(int clicked)
{
    // Other tags are ignored.
    if (clicked == TAG_CLOSE) showHome();
}

void AchieveScene::onBackButtonPressed()
{
    showHome();
}

void AchieveScene::showHome()
{
    // The running scene is replaced, not stacked, so nothing remains to return to; showing the
    // achievements again takes a new createScene call.
    Director::getInstance().replaceScene(GamePlayScene::createScene(SHOW_HOME));
}
