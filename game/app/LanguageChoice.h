#pragma once

#include <functional>
#include <string>
#include <vector>

// Which string table the game speaks from. The first of the wanted languages that has a table wins:
// a region variant without a table of its own falls back to its language ("pt_BR" -> "pt"), and
// English closes the list. A code is letters, digits, '_' and '-', so a wanted language never
// names a file elsewhere.
constexpr const char* DEFAULT_LANGUAGE = "en";

std::string chooseLanguage(const std::vector<std::string>& wanted, const std::function<bool(const std::string&)>& hasTable);

// The language asked for on the command line, above every other choice, for this run only; empty
// for none.
void setRunLanguage(const std::string& code);
const std::string& getRunLanguage();
