/*
 * Reads sprite sheets and keeps their frames under their names. The overloads that take a file
 * name find a texture first and then share one path, which parses each entry, builds a frame and
 * records its name and aliases. Three containers work together: the frames by name, the names each
 * sheet brought in, and the sheets that count as loaded. Removing a sheet depends on the recorded
 * names, so registration has to fill all three.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Value.h"
#include "engine/platform/LoadFailure.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The numbers of a sheet string such as "{{1,2},{30,40}}", in order.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at != '\0') {
        if ((*at >= '0' && *at <= '9') || *at == '-' || *at == '+' || *at == '.') {
            char* end = nullptr;
            const float value = std::strtof(at, &end);
            // A lone sign or dot starts no number and strtof then consumes nothing; without this
            // step the loop would stay on that character for good.
            if (end == at) {
                ++at;
                continue;
            }
            numbers.push_back(value);
            at = end;
        } else {
            ++at;
        }
    }
    return numbers;
}

// Takes x, y, width and height and insists on exactly four numbers, so a damaged string yields no
// rectangle instead of a partly filled one.
std::optional<Rect> rectFrom(const Value& value)
{
    const std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 4) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

std::optional<Vec2> pairFrom(const Value& value)
{
    const std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 2) return std::nullopt;
    return Vec2{n[0], n[1]};
}

// Looks up the first key and falls back to the second. The pointer refers into the map and is
// valid only while that map lives.
const Value* member(const ValueMap& map, const char* first, const char* second)
{
    auto found = map.find(first);
    if (found == map.end()) found = map.find(second);
    return found == map.end() ? nullptr : &found->second;
}

SpriteFrame* frameFrom(Texture* texture, const ValueMap& entry)
{
    // The presence of "x" selects the flat number format. Missing numbers read as 0: a missing
    // width makes the factory refuse the frame, while a missing original size is raised there to
    // the rectangle's size.
    if (entry.count("x") > 0) {
        const auto number = [&entry](const char* key) {
            const auto found = entry.find(key);
            return found == entry.end() ? 0.0f : found->second.asFloat();
        };
        const Rect rect{number("x"), number("y"), number("width"), number("height")};
        const Size original{number("originalWidth"), number("originalHeight")};
        return SpriteFrame::create(texture, rect, false, {number("offsetX"), number("offsetY")}, original);
    }
    const Value* const rectValue = member(entry, "frame", "textureRect");
    if (rectValue == nullptr) return nullptr;
    const std::optional<Rect> rect = rectFrom(*rectValue);
    if (!rect) return nullptr;
    const Value* const offsetValue = member(entry, "offset", "spriteOffset");
    const Value* const rotatedValue = member(entry, "rotated", "textureRotated");
    const Value* const sourceValue = member(entry, "sourceSize", "spriteSourceSize");
    // Only the rectangle is required. An unreadable offset becomes zero and an unreadable source
    // size becomes the rectangle's own size, so the picture counts as untrimmed.
    const Vec2 offset = offsetValue ? pairFrom(*offsetValue).value_or(Vec2{}) : Vec2{};
    const Vec2 source = sourceValue ? pairFrom(*sourceValue).value_or(rect->size.toVec2()) : rect->size.toVec2();
    const bool rotated = rotatedValue != nullptr && rotatedValue->asBool();
    return SpriteFrame::create(texture, *rect, rotated, offset, Size{source.x, source.y});
}

// Keeps the slash, so "ui/a.plist" gives "ui/". Without a slash the result is empty and a name
// appended to it stays as it is.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder: "v1.2/sheet" stays whole, while "ui/a.plist"
// becomes "ui/a".
std::string withoutExtension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    const ValueMap sheet = PropertyList::readDictionary(plist);
    std::string textureName;
    const auto metadata = sheet.find("metadata");
    if (metadata != sheet.end()) {
        const ValueMap& meta = metadata->second.asValueMap();
        if (const Value* const named = member(meta, "realTextureFileName", "textureFileName")) textureName = named->asString();
    }
    TextureCache& textures = TextureCache::getInstance();
    Texture* texture = nullptr;
    if (!textureName.empty()) {
        texture = textures.addImage(folderOf(plist) + textureName);
        if (texture == nullptr) texture = textures.addImage(textureName);
    }
    // Also reached when the sheet names no texture. If this fails too, the null texture is passed
    // on and the shared overload reports the failure.
    if (texture == nullptr) texture = textures.addImage(withoutExtension(plist) + ".png");
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return addSpriteFramesWithFile(plist, TextureCache::getInstance().addImage(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture)
{
    if (!registerSheet(plist, texture)) {
        tellLoadFailure(plist);
        return false;
    }
    return true;
}

bool SpriteFrameCache::registerSheet(const std::string& plist, Texture* texture)
{
    if (texture == nullptr) return false;
    const ValueMap sheet = PropertyList::readDictionary(plist);
    const auto entries = sheet.find("frames");
    if (entries == sheet.end()) return false;
    // Creates the set on first use. When a sheet is loaded again, its earlier names stay in the
    // set, so removing the sheet still covers them.
    std::set<std::string>& names = framesOfSheet[plist];
    for (const auto& [name, value] : entries->second.asValueMap()) {
        const ValueMap& entry = value.asValueMap();
        SpriteFrame* const frame = frameFrom(texture, entry);
        // One bad entry does not stop the others from being registered.
        if (frame == nullptr) continue;
        addSpriteFrame(frame, name);
        names.insert(name);
        const auto aliases = entry.find("aliases");
        if (aliases == entry.end()) continue;
        for (const Value& alias : aliases->second.asValueVector()) {
            const std::string aliasName = alias.asString();
            if (aliasName.empty()) continue;
            // An alias is a further key to the same frame object, not a copy, and is recorded so
            // that it goes when the sheet is removed.
            addSpriteFrame(frame, aliasName);
            names.insert(aliasName);
        }
    }
    // Drops the set created above, so that a sheet without frames leaves no trace.
    if (names.empty()) {
        framesOfSheet.erase(plist);
        return false;
    }
    loadedSheets.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr || name.empty()) return;
    // A frame already registered under this name is replaced.
    frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto found = frames.find(name);
    return found == frames.end() ? nullptr : found->second.get();
}

// The sheet's own name list is left alone; removing the sheet later erases the name again, which
// does nothing if it is absent.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const auto sheet = framesOfSheet.find(plist);
    if (sheet == framesOfSheet.end()) return;
    // The names are read before their set is erased, because that erase invalidates the iterator.
    for (const std::string& name : sheet->second) frames.erase(name);
    framesOfSheet.erase(sheet);
    loadedSheets.erase(plist);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames.clear();
    framesOfSheet.clear();
    loadedSheets.clear();
}

} // namespace engine
