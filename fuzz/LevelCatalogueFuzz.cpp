// The level catalogue "levels/levels.json": read safely, and every count it gives is one a level
// can be built from.
#include "fuzz/FuzzSupport.h"

#include "game/app/KvoGame.h"
#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KvoGame::getInstance();
    fuzzsupport::writeScratch("levels/levels.json", fuzzsupport::asText(data, size));
    LevelHelper& levels = *LevelHelper::getInstance();
    levels.loadLevelsJSON();
    for (int level = 0; level <= StageHelper::HIGHEST_MAP_LEVEL + 1; ++level) {
        const int stages = levels.getTotalStages(level);
        if (levels.getTotalSequences(level) > 1000 || stages > 1000) std::abort();
        for (const char* type : {"orb", "horn", "wing"}) {
            const int stage = levels.getPowerupStageIdx(level, type);
            if (stage < -1 || stage >= std::max(stages, 1)) std::abort();
        }
    }
    fuzzsupport::forgetMessages();
    return 0;
}
