#pragma once

namespace engine {

// With the GNU C library every thread that allocates gets a heap arena of its own, and an arena
// keeps much of what was freed in it. The software GL draws on a thread per core and pictures load
// on threads of their own, so one arena each would hold several megabytes that nothing uses. This
// caps the arenas at a few shared ones; frames cost the same. Call it first thing in main, before
// any thread starts. Elsewhere it does nothing.
void shareAllocatorArenas();

} // namespace engine
