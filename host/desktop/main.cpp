#include "host/desktop/Program.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return desktop::runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
