/*
 * Turns the atlas text into a page description and a map of regions by name. The text is cut into
 * lines, the first two give the header and the page, and each later line must be one region.
 * Fields are read strictly left to right through a shared position. One bad line rejects the whole
 * atlas, so callers never get a partly filled one. The string views used on the way borrow from
 * the text, and only names that are kept are copied.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include "engine/platform/FileUtils.h"

#include <charconv>
#include <vector>

namespace engine {
namespace {

// The first non-blank line must equal this exactly.
constexpr const char* HEADER = "skyplink-atlas 1";
// Larger pages than this are no picture we ship; the limit also keeps the arithmetic in range.
constexpr int MAX_PAGE_SIDE = 16384;

// Splits off the next space-separated field of `line` at `position`.
std::string_view nextField(std::string_view line, std::size_t& position)
{
    // At the end of the line this gives an empty field, which parseInt rejects, so missing fields
    // need no check of their own. Two spaces in a row also produce an empty field.
    const std::size_t end = line.find(' ', position);
    const std::string_view field = line.substr(position, end == std::string_view::npos ? line.npos : end - position);
    position = end == std::string_view::npos ? line.size() : end + 1;
    return field;
}

bool parseInt(std::string_view text, int low, int high, int& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value);
    // The whole field must be consumed, so "12px" fails. The value may already be overwritten when
    // the range test fails; callers discard it then.
    return !text.empty() && result.ec == std::errc() && result.ptr == last && value >= low && value <= high;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Blank lines are dropped, so line indices in parse count only lines with content.
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

bool parseRegion(std::string_view line, int pageWidth, int pageHeight, AtlasRegion& region, std::string& name)
{
    std::size_t position = 0;
    if (nextField(line, position) != "region") {
        return false;
    }
    int rotated = 0;
    // The && chain reads one field per call, so its order is the field order of the format and
    // must not be rearranged.
    const bool numbers = parseInt(nextField(line, position), 0, pageWidth, region.x) &&
                         parseInt(nextField(line, position), 0, pageHeight, region.y) &&
                         parseInt(nextField(line, position), 1, MAX_PAGE_SIDE, region.width) &&
                         parseInt(nextField(line, position), 1, MAX_PAGE_SIDE, region.height) &&
                         parseInt(nextField(line, position), 0, 1, rotated) &&
                         parseInt(nextField(line, position), 0, MAX_PAGE_SIDE, region.offsetX) &&
                         parseInt(nextField(line, position), 0, MAX_PAGE_SIDE, region.offsetY) &&
                         parseInt(nextField(line, position), 1, MAX_PAGE_SIDE, region.originalWidth) &&
                         parseInt(nextField(line, position), 1, MAX_PAGE_SIDE, region.originalHeight);
    // Whatever follows the numbers is the name, spaces included, and it must not be empty.
    if (!numbers || position >= line.size()) {
        return false;
    }
    region.rotated = rotated == 1;
    name = std::string(line.substr(position));
    // The page check needs the size as stored. A region 30 wide and 50 high at x 80 fits a page
    // 128 wide when upright (110), but not when rotated (130). The trim check below uses the size
    // as shown.
    const int coveredWidth = region.rotated ? region.height : region.width;
    const int coveredHeight = region.rotated ? region.width : region.height;
    return region.x + coveredWidth <= pageWidth && region.y + coveredHeight <= pageHeight &&
           region.offsetX + region.width <= region.originalWidth &&
           region.offsetY + region.height <= region.originalHeight;
}

} // namespace

std::shared_ptr<const SkeletonAtlas> SkeletonAtlas::parse(const std::string& text, const std::string& folder)
{
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.size() < 2 || lines[0] != HEADER) {
        return nullptr;
    }
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<SkeletonAtlas> atlas(new SkeletonAtlas());
    std::size_t position = 0;
    const std::string_view pageLine = lines[1];
    const bool pageOk = nextField(pageLine, position) == "page";
    const std::string_view page = nextField(pageLine, position);
    // The final position test rejects extra fields after the page height. Since fields end at a
    // space, the page's file name cannot contain one.
    if (!pageOk || page.empty() || !parseInt(nextField(pageLine, position), 1, MAX_PAGE_SIDE, atlas->pageWidth) ||
        !parseInt(nextField(pageLine, position), 1, MAX_PAGE_SIDE, atlas->pageHeight) ||
        position < pageLine.size()) {
        return nullptr;
    }
    atlas->pageFile = folder + std::string(page);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        AtlasRegion region;
        std::string name;
        // A repeated region name makes emplace report false and fails the atlas instead of keeping
        // either entry.
        if (!parseRegion(lines[i], atlas->pageWidth, atlas->pageHeight, region, name) ||
            !atlas->regions.emplace(std::move(name), region).second) {
            return nullptr;
        }
    }
    return atlas;
}

std::shared_ptr<const SkeletonAtlas> SkeletonAtlas::loadFromFile(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    // The slash stays in the folder so that the page name can be appended directly:
    // "spine/bot.atlas" gives "spine/". A file without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    return parse(FileUtils::getInstance().getStringFromFile(file), folder);
}

const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const
{
    const auto found = regions.find(name);
    // The pointer leads into the atlas's own map, so it is valid only as long as the atlas lives.
    return found == regions.end() ? nullptr : &found->second;
}

} // namespace engine
