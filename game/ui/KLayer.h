#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/ColorLayer.h"

#include <string>

class KvoGame;

// The base of the full-screen screens. A colour layer that owns the fading layer, a transparent
// black layer on which the modal dialogs are shown and which dims the screen while one is open.
// Taps on the registered nodes become click calls, notifications arrive while the layer is on
// screen, and the back key closes the topmost dialog or, with none open, calls
// onBackButtonPressed. Return and Space press the main button as a tap on it would (see
// ButtonKeys).
//
// Subclasses build their content after initWithColor (or init), append their buttons to
// clickableNodes and give each a distinct tag; listeners are attached when the layer enters the
// running scene, so the list must be complete by then. The list retains its nodes, so a screen
// that takes taps anywhere on itself calls addTouchEventToNode(this) on entering instead of
// listing itself.
class KLayer : public engine::ColorLayer {
public:
    static constexpr const char* FADING_LAYER_NAME = "fading-layer";
    static constexpr int FADING_LAYER_Z_ORDER = 7;

    ~KLayer() override;

    // Transparent black.
    bool init() override;
    bool initWithColor(const engine::Color4B& color);

    void onEnter() override;

    // A tap that began and ended on the node gives three calls, in this order. Default: nothing.
    virtual void onEventClick(int tag);
    virtual void onEventClick(int tag, const engine::Vec2& point);
    virtual void onEventClick(engine::Node* node, const engine::Vec2& point);
    // A notification posted through KvoGame::triggerEvent. Default: nothing.
    virtual void onEventNotification(const std::string& name);
    // The back key was released and no dialog was open. Default: nothing.
    virtual void onBackButtonPressed();

    // The clickable node (or the layer itself) a key presses, null for none. Default: Return and
    // Space press the main button.
    virtual engine::Node* getButtonForKey(engine::KeyCode key);
    // The node Return and Space press. Default: none.
    virtual engine::Node* getMainButton();

    // A swallowing tap listener on the node, with its scene-graph priority.
    void addTouchEventToNode(engine::Node* node);

    // Starts the track beside the one playing and fades from one to the other over two seconds.
    void playMusicWithCrossFadeEffect(const char* file);

    engine::ColorLayer* getFadingLayer() const { return fadingLayer; }

protected:
    KLayer();

    const engine::Size visibleSize;
    KvoGame* const game;
    engine::RefVector<engine::Node> clickableNodes;
    engine::ColorLayer* fadingLayer = nullptr;

private:
    void onBackKeyReleased();
    // What a tap on the node ending at the world location calls.
    void click(engine::Node* node, const engine::Vec2& location);
};
