// Draws skeletons of the built asset root into one PNG, for looking at the art without the game:
//
//   skyplink_skeleton_preview ASSET_ROOT OUT.png [--size W H] [--hd] ENTRY...
//
// An ENTRY is "name:animation:seconds[:skin[:scale]]" (animation "-" for the setup pose) or a
// picture file "file.png"; either may end in "@x,y" to place it (a picture by its bottom-left
// corner), otherwise entries fill a grid left to right, top to bottom, drawn in the order given.
// --hd draws from the w1600 pictures at twice the size.

#include "engine/core/Color.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One parsed drawing request. The defaults stand for the optional parts left out of the argument,
// so a skeleton given without a scale is drawn at 0.5.
struct Entry {
    bool picture = false;
    bool placed = false;
    float x = 0.0f;
    float y = 0.0f;
    // For a picture this is the whole file name with its extension; for a skeleton it is the bare
    // stem that main turns into spine/NAME.skel and spine/NAME.atlas.
    std::string name;
    std::string animation;
    float seconds = 0.0f;
    std::string skin;
    float scale = 0.5f;
};

// Cuts the "@x,y" suffix off text so that the caller parses only what is left. A missing suffix
// counts as success and leaves placed false; false means an '@' was found without two numbers
// after it.
bool parsePlace(std::string& text, Entry& entry)
{
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos) {
        return true;
    }
    const std::string place = text.substr(at + 1);
    text.resize(at);
    char* end = nullptr;
    entry.x = std::strtof(place.c_str(), &end);
    // strtof leaves end at its start when it read no number, so this rejects both "@,5" and "@5".
    if (end == place.c_str() || *end != ',') {
        return false;
    }
    const char* const second = end + 1;
    entry.y = std::strtof(second, &end);
    entry.placed = end != second;
    return entry.placed;
}

// Takes text by value because parsePlace shortens it. For example "hero:walk:1.5:red:0.8@300,40"
// loses its suffix first, then splits into five fields, so the scale reads as 0.8. On false the
// entry may be half filled and must be dropped.
bool parseEntry(std::string text, Entry& entry)
{
    if (!parsePlace(text, entry)) {
        return false;
    }
    if (text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0) {
        entry.picture = true;
        entry.name = text;
        return true;
    }
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, ':');) {
        fields.push_back(field);
    }
    // getline yields no field after a trailing colon, so "hero:walk:" has two fields and is
    // refused. An empty field in the middle is kept: "hero:walk:1::0.8" sets the scale and leaves
    // the skin empty.
    if (fields.size() < 3 || fields.size() > 5) {
        return false;
    }
    char* end = nullptr;
    entry.name = fields[0];
    entry.animation = fields[1];
    entry.seconds = std::strtof(fields[2].c_str(), &end);
    if (end == fields[2].c_str() || entry.seconds < 0.0f) {
        return false;
    }
    if (fields.size() > 3) {
        entry.skin = fields[3];
    }
    if (fields.size() > 4) {
        entry.scale = std::strtof(fields[4].c_str(), &end);
        if (end == fields[4].c_str() || entry.scale <= 0.0f) {
            return false;
        }
    }
    return true;
}

// Advances the skeleton in small steps, so events and the ends of animations happen as in play.
void advance(engine::SkeletonNode& node, float seconds)
{
    constexpr float STEP = 1.0f / 60.0f;
    for (float t = 0.0f; t + STEP <= seconds; t += STEP) {
        node.update(STEP);
    }
    // Plays the remainder shorter than a step. For 0.04 seconds the loop runs twice, covering
    // about 0.0333, and this adds about 0.0067. For 0 seconds it is the only update, with a zero
    // step.
    node.update(std::fmod(seconds, STEP));
}

} // namespace

// Returns 0 once the picture is saved, 1 when the renderer, an asset or the save fails, and 2 for
// a bad command line.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT OUT.png [--size W H] [--hd] name:animation:seconds[:skin[:scale]][@x,y]...\n",
                     argv[0]);
        return 2;
    }
    int width = 1200;
    int height = 800;
    bool hd = false;
    std::vector<Entry> entries;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Without two values after it, "--size" falls through to parseEntry, which refuses it as a
        // bad entry.
        if (arg == "--size" && i + 2 < argc) {
            width = std::atoi(argv[i + 1]);
            height = std::atoi(argv[i + 2]);
            i += 2;
        } else if (arg == "--hd") {
            hd = true;
        } else {
            Entry entry;
            if (!parseEntry(arg, entry)) {
                std::fprintf(stderr, "bad entry: %s\n", arg.c_str());
                return 2;
            }
            entries.push_back(entry);
        }
    }
    // atoi gives 0 for text that is not a number, so a mistyped size also ends here.
    if (entries.empty() || width <= 0 || height <= 0) {
        return 2;
    }
    engine::FileUtils::getInstance().setAssetRoot(argv[1]);
    engine::FileUtils::getInstance().setSearchFolders({hd ? "w1600" : "w800"});
    engine::Director& director = engine::Director::getInstance();
    // Frame and design resolution are equal, so "@x,y" and the grid cells use the same units as
    // --size.
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    director.setDesignResolutionSize({static_cast<float>(width), static_cast<float>(height)});
    director.setContentScaleFactor(hd ? 2.0f : 1.0f);
    std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::create(width, height);
    if (!renderer) {
        return 1;
    }
    director.setRenderer(renderer.get());

    engine::Scene* const scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color4B(190, 222, 240, 255)));
    // Picks columns so that cells come out roughly square. Six entries at 1200 by 800 give sqrt(6
    // * 1.5) = 3 columns and then 2 rows, so cells of 400 by 400. At least one entry is certain
    // here, so columns is never 0.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(entries.size()) * width / height)));
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const float cellWidth = static_cast<float>(width) / static_cast<float>(columns);
    const float cellHeight = static_cast<float>(height) / static_cast<float>(rows);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Y grows upwards, so the row is subtracted from the height to put row 0 at the top. In
        // the example above, the first cell's centre is (200, 600).
        const engine::Vec2 cell{(static_cast<float>(column) + 0.5f) * cellWidth,
                                static_cast<float>(height) - (static_cast<float>(row) + 0.5f) * cellHeight};
        // A placed entry still uses up its grid slot, because the cell follows from the index in
        // the whole list.
        const engine::Vec2 place = entry.placed ? engine::Vec2{entry.x, entry.y} : cell;
        if (entry.picture) {
            engine::Sprite* const sprite = engine::Sprite::create(entry.name);
            if (sprite == nullptr) {
                std::fprintf(stderr, "cannot load picture %s\n", entry.name.c_str());
                return 1;
            }
            sprite->setAnchorPoint({0.0f, 0.0f});
            sprite->setPosition(place.x, place.y);
            scene->addChild(sprite);
            continue;
        }
        engine::SkeletonNode* const node =
            engine::SkeletonNode::create("spine/" + entry.name + ".skel", "spine/" + entry.name + ".atlas", entry.scale);
        if (node == nullptr) {
            std::fprintf(stderr, "cannot load skeleton %s\n", entry.name.c_str());
            return 1;
        }
        // A wrong skin or animation name only prints a warning and the skeleton is still drawn,
        // whereas a file that cannot be loaded ends the run.
        if (!entry.skin.empty() && !node->setSkin(entry.skin)) {
            std::fprintf(stderr, "%s has no skin %s\n", entry.name.c_str(), entry.skin.c_str());
        }
        if (entry.animation != "-" && !node->setAnimation(0, entry.animation, false)) {
            std::fprintf(stderr, "%s has no animation %s\n", entry.name.c_str(), entry.animation.c_str());
        }
        node->setPosition(place.x, place.y);
        scene->addChild(node);
        // Each skeleton is moved to its own time before the single draw below, so one picture can
        // show different moments side by side.
        advance(*node, entry.seconds);
    }
    renderer->drawScene(*scene);
    const bool saved = renderer->saveFrame(argv[2]);
    // The director was given a plain pointer to the renderer, which the unique_ptr destroys when
    // main returns, so the reset comes while the renderer still exists.
    director.reset();
    return saved ? 0 : 1;
}
