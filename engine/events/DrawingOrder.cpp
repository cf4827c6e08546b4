/*
 * Numbers nodes by walking their whole trees. drawingOrderOf fills a map with the requested nodes
 * and collects their distinct roots, then one DrawingWalk visits each root and writes positions
 * into that map.
 */
#include "engine/events/DrawingOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

const Node* rootOf(const Node* node)
{
    while (node->getParent()) node = node->getParent();
    return node;
}

class DrawingWalk {
public:
    explicit DrawingWalk(std::unordered_map<const Node*, std::size_t>& wanted) : order(wanted) {}

    void visit(const Node& node)
    {
        const std::vector<Node*>& children = node.getChildren();
        std::size_t i = 0;
        // Stops at the first child that is not negative, so the children must already be sorted by
        // z-order. With children at -1 and 0, the first gets position 0, the node 1 and the second
        // 2.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i]);
        const auto found = order.find(&node);
        if (found != order.end()) found->second = next;
        // Nodes nobody asked for are counted too, and the count runs on from one root to the next.
        ++next;
        for (; i < children.size(); ++i) visit(*children[i]);
    }

private:
    std::unordered_map<const Node*, std::size_t>& order;
    std::size_t next = 0;
};

} // namespace

std::unordered_map<const Node*, std::size_t> drawingOrderOf(const std::vector<const Node*>& nodes)
{
    std::unordered_map<const Node*, std::size_t> order;
    std::vector<const Node*> roots;
    for (const Node* node : nodes) {
        order.emplace(node, 0);
        const Node* const root = rootOf(node);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    DrawingWalk walk(order);
    for (const Node* root : roots) walk.visit(*root);
    return order;
}

} // namespace engine
