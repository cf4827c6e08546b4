/*
 * Pulls key and value pairs out of store text that may no longer be well-formed XML, by searching
 * for literal tags instead of parsing. salvageStoreEntries finds each key tag, elementText cuts
 * out the key and the value after it, and unescape turns their references back into characters. A
 * piece that does not read whole gives nullopt, and the search goes on behind it.
 */
#include "engine/platform/StoreSalvage.h"

#include "engine/core/Base64.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Encodes one code point in one to four bytes, six bits in each continuation byte: 0xE9 becomes C3
// A9 and 0x20AC becomes E2 82 AC. The caller has already limited the code to 0x10FFFF.
void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// XML character data with its five named and its numeric references resolved; nothing when a
// reference is broken or a '<' shows the text was cut.
std::optional<std::string> unescape(const std::string& text)
{
    static const struct {
        const char* name;
        char character;
    } named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') return std::nullopt;
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string::npos) return std::nullopt;
        // The reference is cut without its '&' but with its ';', which is why the names in the
        // table end in one.
        const std::string reference = text.substr(i + 1, end - i);
        bool resolved = false;
        for (const auto& entity : named) {
            if (reference == entity.name) {
                out += entity.character;
                resolved = true;
            }
        }
        if (!resolved && reference.size() > 2 && reference[0] == '#') {
            const bool hex = reference[1] == 'x';
            char* stop = nullptr;
            const char* const digits = reference.c_str() + (hex ? 2 : 1);
            const unsigned long code = std::strtoul(digits, &stop, hex ? 16 : 10);
            // The number must run right up to the ';'. For "&#233;" digits points at "233;" and
            // stop ends on the ';', while "&#23x;" stops at the 'x' and is refused.
            if (stop == digits || *stop != ';' || code == 0 || code > 0x10FFFF) return std::nullopt;
            appendUtf8(out, code);
            resolved = true;
        }
        if (!resolved) return std::nullopt;
        // The loop's own increment then steps past the ';'.
        i = end;
    }
    return out;
}

// The text of the element `name` starting at `at` (after spaces), and where it ends.
std::optional<std::string> elementText(const std::string& text, std::size_t& at, const std::string& name)
{
    std::size_t i = at;
    while (i < text.size() && isSpace(text[i])) ++i;
    const std::string empty = "<" + name + "/>";
    // After trailing spaces i can equal text.size(), which compare accepts as a start and treats
    // as an empty remainder.
    if (text.compare(i, empty.size(), empty) == 0) {
        at = i + empty.size();
        return std::string();
    }
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    if (text.compare(i, open.size(), open) != 0) return std::nullopt;
    const std::size_t start = i + open.size();
    const std::size_t end = text.find(close, start);
    if (end == std::string::npos) return std::nullopt;
    at = end + close.size();
    return unescape(text.substr(start, end - start));
}

std::string withoutSpaces(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (!isSpace(c)) out += c;
    }
    return out;
}

} // namespace

std::map<std::string, std::string> salvageStoreEntries(const std::string& text)
{
    std::map<std::string, std::string> entries;
    for (std::size_t at = text.find("<key>"); at != std::string::npos; at = text.find("<key>", at)) {
        std::size_t next = at;
        const std::optional<std::string> key = elementText(text, next, "key");
        if (!key) {
            // Moves just past this '<' so that a key tag inside the broken one is found. In
            // "<key>ab<key>c</key>" the first try fails on the inner '<', and the second reads
            // "c".
            at += 1;
            continue;
        }
        std::size_t afterValue = next;
        if (const std::optional<std::string> value = elementText(text, afterValue, "string")) {
            entries[*key] = *value;
        } else if (const std::optional<std::string> data = elementText(text, afterValue, "data")) {
            if (const std::optional<std::string> bytes = decodeBase64(withoutSpaces(*data))) entries[*key] = *bytes;
        }
        // Goes on after the key, not after the value. If a value lost its end tag, its text seems
        // to run into the following pairs, and skipping it would lose them too.
        at = next;
    }
    return entries;
}

} // namespace engine
