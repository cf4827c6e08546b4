/*
 * Takes the program from its command line to its exit code. Whatever can be settled without the
 * game comes first: faulty options, the help and version texts, and the script, which is read in
 * full before anything starts. Then the folders are checked, the application, display and sound
 * are set up, and the frame loop runs with script, window and autopilot as its input. The order of
 * the set-up matters, since later parts borrow from earlier ones, and Session undoes it in turn on
 * every return made after it exists.
 */
#include "host/desktop/Program.h"

#include "host/common/Lifecycle.h"
#include "host/common/RunLoop.h"
#include "host/desktop/AssetRoot.h"
#include "host/desktop/Autopilot.h"
#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/DesktopInput.h"
#include "host/desktop/Display.h"
#include "host/desktop/FieldDump.h"
#include "host/desktop/HostCommands.h"
#include "host/desktop/MessagePresenter.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/ScriptPlayer.h"
#include "host/desktop/Signals.h"
#include "host/desktop/StartChecks.h"
#include "host/desktop/WindowIcon.h"
#include "host/desktop/WindowInput.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/GlRenderer.h"
#include "game/app/AppDelegate.h"
#include "game/app/KUserDefault.h"
#include "game/app/LanguageChoice.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace desktop {

namespace {

constexpr int exitFailed = 1;
constexpr int exitBadInput = 2;
// The signal's number is added to this: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
constexpr int exitBySignal = 128;
const char* const windowTitle = "Skyplink";

// The user's data folder for the game, such as ~/.local/share/skyplink/. Empty when there is none.
std::string defaultDataDirectory()
{
    // An empty XDG_DATA_HOME means unset; SDL would take it for the root of the file system.
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    // Must come before SDL looks the variable up. It is gone for the whole process, and dataHome
    // must not be read afterwards.
    if (dataHome != nullptr && *dataHome == '\0') unsetenv("XDG_DATA_HOME");
    // SDL makes the folder if needed and hands over a string the caller must free, so it is copied
    // first. Null means no folder could be had, which the caller sees as an empty name.
    char* const path = SDL_GetPrefPath("", "skyplink");
    if (path == nullptr) return "";
    const std::string directory = path;
    SDL_free(path);
    return directory;
}

// The data folder made absolute once, at start: the game tells its own files from the assets by
// their absolute paths, and a relative folder would be looked for among the assets.
std::string absoluteDirectory(const std::string& directory)
{
    // With an error code the call does not throw; on failure the folder is used as it was given.
    // Started in /home/me, "saves" becomes /home/me/saves, whether or not it exists.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    return error ? directory : absolute.string();
}

// FELL leaves the switch for the last return, so there is an answer after it for every value.
// Having no default lets a compiler warn when a new End is not handled.
const char* endName(Autopilot::End end)
{
    switch (end) {
    case Autopilot::End::SPIKES:
        return "spikes";
    case Autopilot::End::ENEMY:
        return "enemy";
    case Autopilot::End::GAVE_UP:
        return "gave up";
    case Autopilot::End::FELL:
        break;
    }
    return "fell";
}

// One line a finished run on the standard output as it ends, and in the report file when asked; what
// the autopilot saw then in the field dump when asked.
Autopilot::RunReport runPrinter(const std::string& reportFile, const std::string& fieldDumpFile)
{
    // Both names are captured by value, because the function returned here is called long after
    // the parameters are gone.
    return [reportFile, fieldDumpFile](long long run, const Autopilot::RunResult& result) {
        std::printf("run %lld: score %d, orbs earned %d, levels passed %d\n", run, result.score, result.earnedOrbs,
                    result.levelChanges);
        // Without the flush, a line sent to a pipe or file could sit in the buffer until much
        // later.
        std::fflush(stdout);
        // The dump is tried only when a file was named. A failed write is told but does not stop
        // the runs.
        if (!fieldDumpFile.empty() && !appendFieldDump(fieldDumpFile, run, endName(result.end), result.field)) {
            std::fprintf(stderr, "skyplink: cannot write the play field to %s\n", fieldDumpFile.c_str());
        }
        if (reportFile.empty()) return;
        // Opened for appending and closed again for each run, so lines of earlier runs stay and
        // each new one is handed over at once.
        if (std::FILE* const file = std::fopen(reportFile.c_str(), "a")) {
            std::fprintf(file, "run %lld: score %d, levels passed %d, power-ups %d, orbs earned %d, end: %s\n", run,
                         result.score, result.levelChanges, result.powerUpsTaken, result.earnedOrbs, endName(result.end));
            std::fclose(file);
        }
    };
}

// `events` is touched only on success. A fault is printed as file, line and reason, and the caller
// turns false into the exit code for bad input.
bool readScript(const std::string& file, const HostCommands& hostCommands, std::vector<ScriptEvent>& events)
{
    std::string text;
    if (!engine::FileUtils::readFile(file, text)) {
        std::fprintf(stderr, "skyplink: cannot read the script '%s'\n", file.c_str());
        return false;
    }
    ScriptResult script = parseScript(text, hostCommands);
    if (!script.error.empty()) {
        std::fprintf(stderr, "skyplink: %s:%d: %s\n", file.c_str(), script.errorLine, script.error.c_str());
        return false;
    }
    events = std::move(script.events);
    return true;
}

// Everything a run holds, taken down in the right order: the scene leaves and the sounds stop
// before the display their textures live on closes; the application goes last.
class Session {
public:
    // A destructor's body runs before the members are destroyed, so the display and its renderer
    // still exist while the director lets go of the scene.
    ~Session()
    {
        engine::Director::getInstance().reset();
        engine::AudioEngine::getInstance().close();
        setHostServices(nullptr);
    }

    // Members are destroyed in reverse order of declaration: first the display, then the
    // application. Changing the order of these two lines would change the shutdown.
    std::unique_ptr<engine::Application> app;
    Display display;
};

// Checks and set-up go from the cheapest to the most entangled: up to the session a failure can
// simply return, after it the session's destructor cleans up.
int run(const Options& options, std::vector<ScriptEvent> events, const HostCommands& hostCommands)
{
    const bool dialogs = !options.headless;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string assetRoot = options.assets.empty() ? defaultAssetRoot() : options.assets;
    if (const std::string problem = checkAssetFolder(assetRoot); !problem.empty()) {
        tellFailure(problem, dialogs);
        return exitFailed;
    }
    files.setAssetRoot(assetRoot);
    const std::string dataDir = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    if (dataDir.empty()) {
        tellFailure("no user data folder; choose one with --data-dir", dialogs);
        return exitFailed;
    }
    if (const std::string problem = useDataFolder(absoluteDirectory(dataDir)); !problem.empty()) {
        tellFailure(problem, dialogs);
        return exitFailed;
    }
    // Seeded before the application is created, so random numbers drawn during its start follow
    // the seed too. Without the option no seed is set here.
    if (options.seed) engine::seedRandom(*options.seed);
    setRunLanguage(options.language);
    engine::View::setDefaultFrameSize(
        {static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)});

    // Declared before the lifecycle, the script player and the loop, which refer to its members;
    // being destroyed in reverse order, they go before it does.
    Session session;
    setHostServices(std::make_unique<DesktopHostServices>(files.getWritablePath(), options.hostLog));
    session.app = createApplication();
    host::Lifecycle lifecycle(*session.app);
    Display& display = session.display;
    // The renderer is looked up when a picture is saved, not now, because the display is opened
    // further down. With no renderer the save counts as failed.
    ScriptPlayer script(std::move(events), lifecycle, hostCommands, [&display](const std::string& file) {
        return display.renderer != nullptr && display.renderer->saveFrame(file);
    });

    // A headless run gets a picture to draw on only when one will be saved, at the end or by the
    // script: headless with a single screenshot event gives OFFSCREEN, without one NONE.
    const Display::Kind kind = !options.headless                                           ? Display::Kind::WINDOW
                               : !options.screenshot.empty() || script.wantsScreenshots() ? Display::Kind::OFFSCREEN
                                                                                          : Display::Kind::NONE;
    // The application says which GL attributes it needs, so it has to exist before the display is
    // opened.
    if (!openDisplay(kind, windowTitle, options.frameWidth, options.frameHeight,
                     session.app->getGLContextAttributes(), display)) {
        return exitFailed;
    }
    setWindowIcon(display.window);
    engine::Director& director = engine::Director::getInstance();
    // Only a plain pointer is passed on; the display keeps the ownership, so the director has to
    // be reset before the display closes.
    director.setRenderer(display.renderer.get());
    // A headless run never asks for the mixer. A missing audio device is no reason to stop, only
    // to say so.
    if (!options.headless && !engine::AudioEngine::getInstance().useMixerOutput()) {
        std::fprintf(stderr, "skyplink: no audio device, the game plays silently\n");
    }

    if (!session.app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "skyplink: the game did not start\n");
        return exitFailed;
    }
    if (display.window != nullptr && director.getView() != nullptr) {
        SDL_SetWindowTitle(display.window, director.getView()->getTitle().c_str());
    }

    // Both optional parts are owned here and lent to the input as plain pointers, null when
    // absent, so they must outlive the input and the loop.
    std::unique_ptr<WindowInput> windowInput;
    if (display.window != nullptr) windowInput = std::make_unique<WindowInput>(display.window, lifecycle);
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<Autopilot>(script, options.runs, runPrinter(options.report, options.fieldDump));
    DesktopInput input(script, lifecycle, windowInput.get(), autopilot.get());
    host::RunLoop loop(input, lifecycle);
    if (!loop.run({!options.headless, options.frames})) {
        std::fprintf(stderr, "skyplink: %s\n", loop.getError().c_str());
        return exitFailed;
    }
    // Tested before the final screenshot, so a run ended by a signal saves none and reports the
    // signal instead.
    if (const int signal = getStopSignal()) {
        // Every change is saved as it happens; this is for one a batch may still hold back.
        KUserDefault::getInstance()->flush();
        return exitBySignal + signal;
    }
    // A missing renderer counts as a failed save, so a requested picture that was not written
    // never ends in exit code 0.
    if (!options.screenshot.empty() && !(display.renderer && display.renderer->saveFrame(options.screenshot))) {
        std::fprintf(stderr, "skyplink: cannot save the screenshot '%s'\n", options.screenshot.c_str());
        return exitFailed;
    }
    return 0;
}

} // namespace

int runProgram(const std::vector<std::string>& arguments)
{
    const OptionsResult parsed = parseOptions(arguments);
    // Comes before help and version, so a command line with a fault ends with exitBadInput even if
    // it asks for them too.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skyplink: %s (see skyplink --help)\n", parsed.error.c_str());
        return exitBadInput;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skyplink %s\n", SKYPLINK_VERSION);
        return 0;
    }
    HostCommands hostCommands;
    // Has to be done before the script is read: the parser checks each host callback's name and
    // arguments against this list.
    addHostCallbackCommands(hostCommands);
    std::vector<ScriptEvent> events;
    // Read before signals are caught and the presenter is installed, so a faulty script leaves
    // nothing to undo.
    if (!options.script.empty() && !readScript(options.script, hostCommands, events)) return exitBadInput;
    catchStopSignals();
    installMessagePresenter(!options.headless);
    // The session is gone once this returns, so messages during shutdown still find the presenter.
    // Keeping the code in a variable lets the presenter be removed however the run ended.
    const int code = run(options, std::move(events), hostCommands);
    removeMessagePresenter();
    return code;
}

} // namespace desktop
