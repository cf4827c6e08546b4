// Runs a fuzz target over the inputs named on the command line (files, or folders of files), the
// way libFuzzer runs one input, without libFuzzer: the sanitised test build replays every committed
// input this way. Fails when the process's peak memory passes the fuzzing limit.
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr long MOST_PEAK_KILOBYTES = 512L * 1024L;

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& named)
{
    if (!std::filesystem::is_directory(named)) return {named};
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(named)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& input : inputsOf(argv[i])) {
            std::ifstream file(input, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (!file.good() && !file.eof()) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            std::fprintf(stderr, "replaying %s\n", input.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "replayed %zu inputs, peak memory %ld MB\n", replayed, usage.ru_maxrss / 1024);
    if (usage.ru_maxrss > MOST_PEAK_KILOBYTES) {
        std::fprintf(stderr, "peak memory over %ld MB\n", MOST_PEAK_KILOBYTES / 1024);
        return 1;
    }
    return replayed > 0 ? 0 : 1;
}
