#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// The frame loop and the running scene. One frame, in this order: a pending scene replacement
// takes effect, work finished on other threads is delivered, the scheduler runs, the actions run,
// the release pool is drained, and the scene is drawn.
class Director {
public:
    static Director& getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& getScheduler() { return *scheduler; }
    ActionManager& getActionManager() { return *actionManager; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher; }

    // Both take effect at the start of the next frame. The old scene leaves (exit, then clean-up
    // of its actions, schedules and listeners) and the new one enters.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene; }

    // Asks the application to quit; the running scene leaves at the next frame and the host's
    // loop ends.
    void end();
    bool isEndRequested() const { return endRequested; }

    // The frame loop stops in the background and starts again in the foreground.
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }
    void setAnimationInterval(double seconds) { animationInterval = seconds; }
    double getAnimationInterval() const { return animationInterval; }

    // Runs one frame of dt seconds; does nothing while the loop is stopped.
    void runFrame(float dt);
    std::uint64_t getTotalFrames() const { return totalFrames; }
    // Sum of the dt of every frame run so far.
    double getGameTime() const { return gameTime; }

    // Null while headless without drawing. Not owned.
    void setRenderer(Renderer* value) { renderer = value; }
    Renderer* getRenderer() const { return renderer; }

    // The drawing surface; installing one takes its frame size. Null until the host or the
    // application sets one.
    void setView(std::unique_ptr<View> value);
    View* getView() const { return view.get(); }

    // The frame in pixels, the design resolution stretched onto it (exact fit: both axes fill the
    // frame, the scales may differ), the visible area in design points.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize; }
    void setDesignResolutionSize(const Size& points);
    const Size& getDesignResolutionSize() const { return designSize; }
    Size getVisibleSize() const { return designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Pixels per design point along x and y.
    Vec2 getFrameScale() const;
    void setContentScaleFactor(float factor) { contentScaleFactor = factor; }
    float getContentScaleFactor() const { return contentScaleFactor; }

    // Queues work to run on the main thread at the start of the next frame. Safe from any thread.
    void performOnMainThread(std::function<void()> task);

    // Back to a fresh start for tests: the running scene leaves and is cleaned up, every
    // schedule, action and listener is removed, and the pool is drained.
    void reset();

private:
    Director();
    ~Director();

    void applyPendingScene();
    void runMainThreadTasks();

    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<EventDispatcher> eventDispatcher;

    Scene* runningScene = nullptr;
    Scene* nextScene = nullptr;
    bool endRequested = false;
    bool animating = true;
    double animationInterval = 1.0 / 60.0;
    std::uint64_t totalFrames = 0;
    double gameTime = 0.0;
    Renderer* renderer = nullptr;
    std::unique_ptr<View> view;

    Size frameSize{800.0f, 1420.0f};
    Size designSize{800.0f, 1420.0f};
    float contentScaleFactor = 1.0f;

    std::mutex tasksMutex;
    std::vector<std::function<void()>> tasks;
};

} // namespace engine
