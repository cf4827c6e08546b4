/*
 * Converts between UTF-8 and UTF-16 one code point at a time, in plain functions that share no
 * state. On the way to Java, nextCodePoint decodes and checks the bytes and appendUtf16 writes the
 * units; on the way back, utf16ToUtf8 joins surrogate pairs itself and appendUtf8 writes the
 * bytes. The two JNI functions wrap these conversions and pass explicit lengths, so zero
 * characters inside a text survive.
 */
#include "host/android/JniStrings.h"

namespace android {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 leaves 0xF600 here: the upper ten bits 0x3D give D83D, the lower ten 0x200 give
        // DE00.
        const char32_t v = c - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
}

// The code point starting at `i`, which moves past it; overlong forms, surrogates, values beyond
// U+10FFFF and cut sequences read as one replacement character per bad byte.
char32_t nextCodePoint(const std::string& s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    struct Form {
        unsigned char mask;
        unsigned char pattern;
        int extra;
        // The smallest code point that needs this form; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t least;
    };
    static const Form forms[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : forms) {
        if ((lead & candidate.mask) == candidate.pattern) form = &candidate;
    }
    // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up matches no form.
    if (form == nullptr) return REPLACEMENT;
    const int extra = form->extra;
    const char32_t least = form->least;
    char32_t c = lead & static_cast<unsigned char>(~form->mask);
    // Reading ahead with j leaves i just after the lead byte on failure, so the following bytes
    // are tried again as leads: a text ending in E2 82 gives two replacement characters.
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return REPLACEMENT;
        c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return REPLACEMENT;
    i = j;
    return c;
}

} // namespace

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four give two, and a bad byte gives
    // one.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) appendUtf16(out, nextCodePoint(utf8, i));
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra ++i skips the second
            // half of the pair.
            c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring toJavaString(JNIEnv* env, const std::string& utf8)
{
    const std::u16string utf16 = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring text)
{
    if (text == nullptr) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    const jchar* const chars = env->GetStringChars(text, nullptr);
    // The VM could not provide the characters, so there is nothing to release.
    if (chars == nullptr) return std::nullopt;
    // The characters need not end in a zero, so the length bounds the copy, which must be made
    // before they are released.
    const std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(utf16);
}

} // namespace android
