// scores.plist as found in the writable directory: read safely, and written again it reads back
// the same from the second write on.
#include "fuzz/FuzzSupport.h"

#include "game/app/FriendScores.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::writeScratch(FRIENDS_SCORES_FILE, fuzzsupport::asText(data, size));
    const std::vector<FriendScore> read = readFriendsScores();
    if (!writeFriendsScores(read)) std::abort();
    const std::vector<FriendScore> once = readFriendsScores();
    if (once.size() != read.size() || !writeFriendsScores(once) || readFriendsScores() != once) std::abort();
    return 0;
}
