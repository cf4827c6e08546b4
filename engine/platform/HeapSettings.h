#pragma once

namespace engine {

// Settles how the GNU C library's heap serves a program that draws with the software GL. Call it
// first thing in main, before any thread starts. Elsewhere it does nothing.
//
// Every thread that allocates would get a heap arena of its own, and an arena keeps much of what
// was freed in it. The software GL draws on a thread per core and pictures load on threads of
// their own, so one arena each would hold several megabytes that nothing uses: the arenas are
// capped at a few shared ones.
//
// Blocks of 128 KB and more (the GL driver's copies of pictures, its drawing buffers) stay mapped
// on their own and go back to the system when freed. The library would otherwise raise that
// threshold to the largest block freed so far, and later pictures would leave gaps in the heap
// that it keeps.
//
// Frames cost the same.
void applyHeapSettings();

} // namespace engine
