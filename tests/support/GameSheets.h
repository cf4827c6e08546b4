#pragma once

namespace testsupport {

// The small pictures (w800) and the game's three sprite sheets, as the splash leaves them; false,
// with a test failure naming the sheet, when one does not load.
bool loadGameSheets();
// Back to no sheets and no picture folder.
void unloadGameSheets();

} // namespace testsupport
