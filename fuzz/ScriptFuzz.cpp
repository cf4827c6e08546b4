// The desktop program's input script: any text is read or refused with its line.
#include "fuzz/FuzzSupport.h"

#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/HostCommands.h"
#include "host/desktop/Script.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const desktop::HostCommands commands = [] {
        desktop::HostCommands all;
        desktop::addHostCallbackCommands(all);
        return all;
    }();
    const desktop::ScriptResult result = desktop::parseScript(fuzzsupport::asText(data, size), commands);
    if (result.error.empty() != (result.errorLine == 0)) std::abort();
    return 0;
}
