/*
 * Measures where the texts of the running scene really come out on screen, and reports those that
 * do not fit. Shown labels are collected and hidden, one frame is drawn without them, and then
 * groups of labels that lie apart are shown and drawn in turn; the pixels that differ from the
 * empty frame are a label's ink. Rectangles pass from design points, with y up, to frame pixels,
 * with y down, and back. The scene must stand still during the measuring, since any other change
 * under a label would count as its ink. The fault finder works on the measured rectangles alone.
 */
#include "DrawnLabels.h"

#include "game/ui/KvoLabel.h"

#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

// Antialiased edges and rounding of the frame's pixels to points.
constexpr float TOLERANCE = 2.0f;
// Out of 255 per colour channel. A difference of exactly 40 still counts as unchanged, which keeps
// the faintest edge pixels out of the ink.
constexpr int CHANNEL_DIFFERENCE = 40;

// Visibility is read on every node up to the root, because a hidden ancestor hides all below it.
// Opacity is read once, on the node itself.
bool isShown(const engine::Node& node)
{
    for (const engine::Node* at = &node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return node.getDisplayedOpacity() > 0;
}

// Goes depth first, a parent before its children. A label that is not shown is passed over, but
// its children are still visited.
void collectLabels(engine::Node& node, std::vector<KvoLabel*>& labels)
{
    if (auto* const label = dynamic_cast<KvoLabel*>(&node); label != nullptr && !label->getString().empty() && isShown(*label)) {
        labels.push_back(label);
    }
    for (engine::Node* const child : node.getChildren()) collectLabels(*child, labels);
}

// A negative scale swaps the corners, hence min and abs. Two opposite corners describe the box
// only while the node is not rotated.
engine::Rect worldBox(const engine::Node& node)
{
    const engine::Size& size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The nearest ancestor with a box that holds the label's anchor, or the screen.
engine::Rect boxOf(const engine::Node& label, const engine::Size& screen)
{
    // The anchor is tested, not the label's whole box, so a text too long for its frame is still
    // matched to that frame. The position is in the parent's space, so the label must have a
    // parent.
    const engine::Vec2 anchor = label.getParent()->convertToWorldSpace(label.getPosition());
    for (const engine::Node* at = label.getParent(); at != nullptr; at = at->getParent()) {
        const engine::Rect box = worldBox(*at);
        // Nodes without a size, which only group others, set no limit and are skipped.
        if (box.size.width > 0.0f && box.size.height > 0.0f && box.containsPoint(anchor)) return box;
    }
    return {0.0f, 0.0f, screen.width, screen.height};
}

// Compares red, green and blue; the alpha byte is left out.
bool differs(const std::uint8_t* a, const std::uint8_t* b)
{
    return std::abs(a[0] - b[0]) > CHANNEL_DIFFERENCE || std::abs(a[1] - b[1]) > CHANNEL_DIFFERENCE ||
           std::abs(a[2] - b[2]) > CHANNEL_DIFFERENCE;
}

// The frame pixels (x, y from the top) under a rectangle of design points, grown by a pixel.
struct PixelArea {
    // All four edges are inclusive, so loops over an area run up to and including right and
    // bottom.
    int left;
    int top;
    int right;
    int bottom;
};

// Nothing when the rectangle lies off the frame.
std::optional<PixelArea> pixelsUnder(const engine::Rect& points, const engine::Image& frame, const engine::Size& screen)
{
    // With an 800 x 1420 frame for a 400 x 710 screen the factor is 2: x 10..60 and y 100..120
    // become left 19, right 121, top 1420 - 240 - 1 = 1179 and bottom 1420 - 200 + 1 = 1221.
    const float perPointX = static_cast<float>(frame.width) / screen.width;
    const float perPointY = static_cast<float>(frame.height) / screen.height;
    const PixelArea area{static_cast<int>(points.getMinX() * perPointX) - 1,
                         static_cast<int>(static_cast<float>(frame.height) - points.getMaxY() * perPointY) - 1,
                         static_cast<int>(points.getMaxX() * perPointX) + 1,
                         static_cast<int>(static_cast<float>(frame.height) - points.getMinY() * perPointY) + 1};
    // Tested before the clamping below, which would turn a rectangle off the frame into a strip
    // along its edge.
    if (area.right < 0 || area.bottom < 0 || area.left >= frame.width || area.top >= frame.height) return std::nullopt;
    return PixelArea{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, frame.width - 1),
                     std::min(area.bottom, frame.height - 1)};
}

// The design-point rectangle of the pixels inside `area` that differ, or nothing when none does.
std::optional<engine::Rect> changedArea(const engine::Image& before, const engine::Image& after, const PixelArea& area,
                                        const engine::Size& screen)
{
    // The bounds start inside out, so the first differing pixel sets all four, and a right of -1
    // afterwards means that there was none.
    int left = after.width, right = -1, top = after.height, bottom = -1;
    for (int y = area.top; y <= area.bottom; ++y) {
        // The area indexes both images, so they must be of the same size. Pixels take four bytes
        // each.
        const std::uint8_t* const rowBefore = before.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(before.width) * 4u;
        const std::uint8_t* const rowAfter = after.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(after.width) * 4u;
        for (int x = area.left; x <= area.right; ++x) {
            if (!differs(rowBefore + 4 * x, rowAfter + 4 * x)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    const float pointsX = screen.width / static_cast<float>(after.width);
    const float pointsY = screen.height / static_cast<float>(after.height);
    // Back to points with y up, on the same 800 x 1420 frame: pixels 20..119 across and 1180..1219
    // down give x 10, y (1419 - 1219) / 2 = 100, width 50 and height 20. The + 1 is there because
    // the edges are inclusive.
    return engine::Rect{static_cast<float>(left) * pointsX, static_cast<float>(after.height - 1 - bottom) * pointsY,
                        static_cast<float>(right - left + 1) * pointsX, static_cast<float>(bottom - top + 1) * pointsY};
}

// Labels whose pictures do not overlap can be drawn in one frame and told apart by where they lie.
std::vector<std::vector<KvoLabel*>> groupsApart(const std::vector<KvoLabel*>& labels)
{
    std::vector<std::vector<KvoLabel*>> groups;
    for (KvoLabel* const label : labels) {
        const engine::Rect box = worldBox(*label);
        // A label joins the first group in which it touches no member. If A and B overlap and C
        // lies apart from both, the groups are {A, C} and {B}: two drawings instead of three.
        auto group = std::find_if(groups.begin(), groups.end(), [&box](const std::vector<KvoLabel*>& members) {
            return std::none_of(members.begin(), members.end(), [&box](const KvoLabel* member) {
                return worldBox(*member).intersectsRect(box);
            });
        });
        // insert may move the groups in memory, so the iterator it returns replaces the old one.
        if (group == groups.end()) group = groups.insert(groups.end(), std::vector<KvoLabel*>{});
        group->push_back(label);
    }
    return groups;
}

std::string describe(const engine::Rect& r)
{
    std::ostringstream text;
    text << "(" << r.getMinX() << ".." << r.getMaxX() << ", " << r.getMinY() << ".." << r.getMaxY() << ")";
    return text.str();
}

// Each side may stick out by up to TOLERANCE: for a box ending at 100, ink up to 101.5 passes and
// 102.5 does not.
bool inside(const engine::Rect& ink, const engine::Rect& box)
{
    return ink.getMinX() >= box.getMinX() - TOLERANCE && ink.getMaxX() <= box.getMaxX() + TOLERANCE &&
           ink.getMinY() >= box.getMinY() - TOLERANCE && ink.getMaxY() <= box.getMaxY() + TOLERANCE;
}

bool overlap(const engine::Rect& a, const engine::Rect& b)
{
    // Negative when the two lie apart. Both directions must exceed TOLERANCE, so texts that share
    // a single point of width are not reported.
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > TOLERANCE && height > TOLERANCE;
}

} // namespace

std::vector<DrawnLabel> measureDrawnLabels(const testsupport::ScreenDrawing& drawing)
{
    std::vector<DrawnLabel> drawn;
    engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return drawn;
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    std::vector<KvoLabel*> labels;
    // Has to come before the hiding, since it picks only visible labels. That is also why all of
    // them can simply be set visible again at the end.
    collectLabels(*scene, labels);
    for (KvoLabel* const label : labels) label->setVisible(false);
    const engine::Image without = drawing.drawRunningScene();
    for (const std::vector<KvoLabel*>& group : groupsApart(labels)) {
        for (KvoLabel* const label : group) label->setVisible(true);
        const engine::Image with = drawing.drawRunningScene();
        for (KvoLabel* const label : group) {
            // Hidden before the checks that may skip the label; otherwise one off the frame would
            // stay on in the drawings of later groups.
            label->setVisible(false);
            const std::optional<PixelArea> area = pixelsUnder(worldBox(*label), with, screen);
            if (!area) continue;
            if (const std::optional<engine::Rect> ink = changedArea(without, with, *area, screen)) {
                drawn.push_back({label->getString(), *ink, boxOf(*label, screen),
                                 label->getTTFConfig().fontSize < label->getChosenSize()});
            }
        }
    }
    for (KvoLabel* const label : labels) label->setVisible(true);
    return drawn;
}

std::vector<std::string> findFitFaults(const std::vector<DrawnLabel>& labels, const engine::Size& screen)
{
    std::vector<std::string> faults;
    const engine::Rect whole{0.0f, 0.0f, screen.width, screen.height};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const DrawnLabel& label = labels[i];
        // A label gets at most one of these two reports: leaving the screen is mentioned only when
        // it keeps to its box.
        if (!inside(label.ink, label.box)) {
            faults.push_back("\"" + label.text + "\" " + describe(label.ink) + " runs out of its box " + describe(label.box));
        } else if (!inside(label.ink, whole)) {
            faults.push_back("\"" + label.text + "\" " + describe(label.ink) + " runs off the screen");
        }
        // Starting after i reports each pair once and never compares a label with itself.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (overlap(label.ink, labels[j].ink)) {
                faults.push_back("\"" + label.text + "\" " + describe(label.ink) + " runs over \"" + labels[j].text + "\" " +
                                 describe(labels[j].ink));
            }
        }
    }
    return faults;
}
