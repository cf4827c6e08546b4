// The friends' list the host sends as JSON: read safely, and what is saved of it reads back.
#include "fuzz/FuzzSupport.h"

#include "game/app/FriendScores.h"
#include "game/app/KvoGame.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::writeScratch(FRIENDS_SCORES_FILE, "");
    KvoGame::getInstance()->handleFBFriendsScore(fuzzsupport::asText(data, size).c_str());
    const std::vector<FriendScore> saved = readFriendsScores();
    if (!saved.empty() && (!writeFriendsScores(saved) || readFriendsScores().size() != saved.size())) std::abort();
    fuzzsupport::forgetMessages();
    return 0;
}
