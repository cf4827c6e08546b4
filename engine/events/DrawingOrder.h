#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// The position of each given node in the drawing walk of its tree (0 is drawn first): children
// with a negative local z-order, the node, then its other children, each list by z-order then
// arrival. Global z-order is not applied here. Nodes of different trees are numbered tree after
// tree, in the order their first node appears in `nodes`.
std::unordered_map<const Node*, std::size_t> drawingOrderOf(const std::vector<const Node*>& nodes);

} // namespace engine
