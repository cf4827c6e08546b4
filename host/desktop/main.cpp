/*
 * Shares the allocator's arenas before runProgram starts, then passes on the arguments without the
 * program's name.
 */
#include "host/desktop/Program.h"

#include "engine/platform/AllocatorArenas.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    engine::shareAllocatorArenas();
    return desktop::runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
