#include "host/desktop/Program.h"

#include "engine/platform/HeapSettings.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    engine::applyHeapSettings();
    return desktop::runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
