/*
 * Turns the marks in localised text into drawn characters in one pass, consuming both characters
 * of a pair, so "%%s" gives "%s" and no line break.
 */
#include "game/ui/LineBreaks.h"

std::string withLineBreaks(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero past the end lets a final "%" be copied unchanged.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next == 's') {
            lines += '\n';
            ++i;
        } else if (text[i] == '%' && next == '%') {
            lines += '%';
            ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}
