#pragma once

#include <string>

// The test skeleton (data/tester.json), compiled once per test program by the real compiler into a
// temporary folder together with its page picture.
namespace testskeleton {

const std::string& folder();
std::string skelFile();
std::string atlasFile();
std::string readFile(const std::string& path);
// Runs the compiler; its exit status.
int compile(const std::string& source, const std::string& outDir);

} // namespace testskeleton
