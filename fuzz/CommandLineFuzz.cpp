// The desktop program's command line: the input holds the arguments, each ended by a zero byte.
#include "fuzz/FuzzSupport.h"

#include "host/desktop/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzzsupport::asText(data, size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    desktop::parseOptions(arguments);
    return 0;
}
