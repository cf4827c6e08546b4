#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/scene/Layer.h"

#include <string>

class KvoGame;

namespace engine {
class ColorLayer;
class NineSliceSprite;
class TouchListener;
}

// The base of the modal dialogs: a layer holding a rounded frame, shown on a colour layer (the
// fading layer of the current screen), which it dims while it is open. It pops in with a small
// bounce, swallows taps on its buttons and reports them as onEventClick(tag), receives the game's
// notifications while it is on screen, and removes itself once its hide animation is over. While
// it is shown nothing under it takes a tap, not even a node of the screen lifted above it.
//
// A concrete dialog has a static createDialog(colour layer, ...) that constructs it and calls
// init; the caller then calls show. Its init calls KDialog::init first, adds its content to the
// frame (in the frame's coordinates) and appends its buttons, each with a tag, to clickableNodes.
// By convention the close button has tag 0. While the dialog is shown, Return and Space press its
// main button and no key for buttons reaches the screen beneath (see ButtonKeys).
class KDialog : public engine::Layer {
public:
    static constexpr const char* FRAME_SPRITE_FRAME = "btn-scale9-1.png";
    // The screen's help button, which the help, settings and leaderboard dialogs hide while open.
    static constexpr const char* INFO_BUTTON_NAME = "btn-info";
    static constexpr float FRAME_WIDTH = 630.0f;

    ~KDialog() override;

    using engine::Layer::init;
    // Adds the dialog to the colour layer and pops it in; nothing when already shown.
    virtual void show();
    // Shrinks the dialog away, then onDialogDidHide and removal; nothing when not shown.
    virtual void hide();
    // Builds the frame. A dialog already on top of the colour layer goes at once, without its
    // hide animation: a newer dialog replaces an older one.
    virtual bool init(engine::ColorLayer* layer);
    // A button of the dialog was tapped. Default: nothing.
    virtual void onEventClick(int tag);
    // A notification posted through KvoGame::triggerEvent. Default: nothing.
    virtual void onEventNotification(const std::string& name);
    // The hide animation has finished; the dialog is removed right after. Default: nothing.
    virtual void onDialogDidHide();
    // The clickable node Return and Space press, null for none. Default: the close button.
    virtual engine::Node* getMainButton() const;

    void onEnter() override;
    // Also when a newer dialog replaces this one: the screen is no longer shielded for it.
    void onExit() override;

    // True from show until hide: a hiding dialog is no longer visible in this sense.
    bool isVisible() const { return shown; }

    // The screen's music change (see KLayer).
    void playMusicWithCrossFadeEffect(const char* file);

    // The most recently added child of the colour layer, when it is a dialog.
    static KDialog* getTopDialog(const engine::Node& layer);

protected:
    KDialog();

    // Shows or hides the node named INFO_BUTTON_NAME anywhere under the screen (the colour layer's
    // parent); nothing when there is none.
    void setInfoButtonVisible(bool shownOnScreen) const;

    // The clickable node with the tag, null when there is none.
    engine::Node* getClickableNode(int clickTag) const;

    bool shown = false;
    const engine::Size visibleSize;
    float frameHeight;
    float frameWidth = FRAME_WIDTH;
    KvoGame* const game;
    engine::ColorLayer* colorLayer = nullptr;
    engine::NineSliceSprite* frame = nullptr;
    engine::RefVector<engine::Node> clickableNodes;

private:
    void dropShield();

    // The modal listener on the colour layer that keeps the screen under the dialog inert from
    // show to hide; the colour layer itself still takes the taps that miss the dialog.
    engine::RefPtr<engine::TouchListener> shield;
};
