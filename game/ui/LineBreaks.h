#pragma once

#include <string>

// A localised text marks where its lines break with "%s" (the translator decides, as in a printf
// format filled with "\n"). The text comes from a file, so it is never handed to printf: each "%s"
// becomes a line break, "%%" a percent sign, and any other "%" stays as it stands.
std::string withLineBreaks(const std::string& text);
