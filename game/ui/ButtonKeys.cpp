/*
 * Turns key presses into button presses for the layer that owns the listener. The listener drops
 * keys that are not for buttons and stops the event only when the layer's function says it took
 * the key. The second form of createButtonKeyListener() builds that function from a lookup and a
 * press action.
 */
#include "game/ui/ButtonKeys.h"

#include "engine/events/Event.h"
#include "engine/events/KeyboardListener.h"
#include "engine/scene/Node.h"

bool isMainButtonKey(engine::KeyCode key)
{
    return key == engine::KeyCode::ENTER || key == engine::KeyCode::SPACE;
}

bool isButtonKey(engine::KeyCode key)
{
    return isMainButtonKey(key) || key == engine::KeyCode::P;
}

engine::KeyboardListener* createButtonKeyListener(const std::function<bool(engine::KeyCode)>& takeKey)
{
    engine::KeyboardListener* const listener = engine::KeyboardListener::create();
    listener->onKeyPressed = [takeKey](engine::KeyCode key, engine::Event& event) {
        // The key is tested first, so takeKey never sees other keys and they travel on to further
        // listeners.
        if (isButtonKey(key) && takeKey(key)) event.stopPropagation();
    };
    return listener;
}

engine::KeyboardListener* createButtonKeyListener(const std::function<engine::Node*(engine::KeyCode)>& buttonForKey,
                                                 const std::function<void(engine::Node*)>& press, bool modal)
{
    return createButtonKeyListener([buttonForKey, press, modal](engine::KeyCode key) {
        engine::Node* const button = buttonForKey(key);
        if (button != nullptr && isPressable(*button)) press(button);
        // A button that cannot be pressed now still uses up its key, so the key does not reach a
        // layer behind.
        return modal || button != nullptr;
    });
}

bool isPressable(const engine::Node& button)
{
    return button.isVisible() && button.getOpacity() != 0;
}

engine::Vec2 getPressPoint(const engine::Node& button)
{
    return button.convertToWorldSpace(button.getContentSize().toVec2() * 0.5f);
}
