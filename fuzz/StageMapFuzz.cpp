// A stage map "levels/atmosphere N/stageK.json": read safely, with every size, count, position and
// property the run asks of it.
#include "fuzz/FuzzSupport.h"

#include "game/data/StageHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::writeScratch("levels/atmosphere 1/stage1.json", fuzzsupport::asText(data, size));
    StageHelper& stages = *StageHelper::getInstance();
    if (stages.loadStageJSON(1, 1)) {
        stages.getStageSize(1, 1);
        for (int layer = 0; layer < stages.getTotalObjectTypes(1, 1); ++layer) {
            for (const char* name : {"Type", "Texture", "Speed", "Delay"}) {
                stages.getObjectProperty(1, 1, layer, name).asFloat();
            }
            for (int object = 0; object < stages.getTotalObjects(1, 1, layer); ++object) stages.getObjectPos(1, 1, layer, object);
        }
    }
    fuzzsupport::forgetMessages();
    return 0;
}
