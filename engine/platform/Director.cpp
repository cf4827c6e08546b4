/*
 * Moves the game forward one frame per call and swaps scenes between frames. A requested scene
 * waits in nextScene, holding a reference, until runFrame applies it, so code running inside the
 * current scene can ask for another without losing its own scene midway. Tasks from other threads
 * wait behind tasksMutex; the rest of the state has no lock and belongs to the thread that runs
 * the frames.
 */
#include "engine/platform/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/ReleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director& Director::getInstance()
{
    // Never destroyed: nodes still alive at exit call back into the director from their destructors.
    static Director* const director = new Director();
    return *director;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>())
{
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) return;
    // Retained before the waiting scene is released: asking twice for the same scene could
    // otherwise drop its last reference.
    scene->retain();
    if (nextScene) nextScene->release();
    nextScene = scene;
}

void Director::end()
{
    endRequested = true;
}

void Director::applyPendingScene()
{
    if (endRequested && nextScene) {
        nextScene->release();
        nextScene = nullptr;
    }
    // With no scene waiting the current one stays, unless an end was requested; then it leaves and
    // nothing takes its place.
    if (nextScene == nullptr && !(endRequested && runningScene)) return;

    if (runningScene) {
        Scene* const old = runningScene;
        runningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    if (nextScene) {
        runningScene = nextScene;
        // The reference taken in replaceScene passes to runningScene. Clearing nextScene before
        // onEnter lets a replacement requested from there wait for the next frame.
        nextScene = nullptr;
        runningScene->onEnter();
    }
}

void Director::performOnMainThread(std::function<void()> task)
{
    const std::lock_guard<std::mutex> lock(tasksMutex);
    tasks.push_back(std::move(task));
}

void Director::runMainThreadTasks()
{
    std::vector<std::function<void()>> ready;
    {
        const std::lock_guard<std::mutex> lock(tasksMutex);
        // Swapped out so the tasks run unlocked: a task may queue another, which runs next frame,
        // without deadlocking.
        ready.swap(tasks);
    }
    for (const auto& task : ready) task();
}

void Director::runFrame(float dt)
{
    if (!animating) return;
    applyPendingScene();
    runMainThreadTasks();
    scheduler->update(dt);
    actionManager->update(dt);
    ReleasePool::getInstance().drain();
    if (renderer && runningScene) renderer->drawScene(*runningScene);
    ++totalFrames;
    gameTime += dt;
}

void Director::setView(std::unique_ptr<View> value)
{
    view = std::move(value);
    if (view) frameSize = view->getFrameSize();
}

void Director::setFrameSize(const Size& pixels)
{
    frameSize = pixels;
}

void Director::setDesignResolutionSize(const Size& points)
{
    designSize = points;
}

Vec2 Director::getFrameScale() const
{
    // A frame of 1600 by 1420 pixels over the default 800 by 1420 design gives (2, 1).
    return {frameSize.width / designSize.width, frameSize.height / designSize.height};
}

void Director::reset()
{
    if (nextScene) {
        nextScene->release();
        nextScene = nullptr;
    }
    if (runningScene) {
        Scene* const old = runningScene;
        runningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Waiting tasks still run, before the removals below, so actions and schedules they add are
    // removed too.
    runMainThreadTasks();
    actionManager->removeAllActions();
    scheduler->unscheduleAll();
    eventDispatcher->removeAllEventListeners();
    ReleasePool::getInstance().drain();
    endRequested = false;
    animating = true;
    animationInterval = 1.0 / 60.0;
    totalFrames = 0;
    gameTime = 0.0;
    renderer = nullptr;
    view.reset();
    frameSize = {800.0f, 1420.0f};
    designSize = {800.0f, 1420.0f};
    contentScaleFactor = 1.0f;
}

} // namespace engine
