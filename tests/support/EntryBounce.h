#pragma once

namespace engine {
class Node;
}

namespace testsupport {

// Runs the frames of a screen's entry bounce and expects the content's middle to stay at the middle
// of the screen in every one of them. Returns the largest scale the content reached.
float followEntryBounce(const engine::Node& content, int frames = 15);

} // namespace testsupport
