/*
 * Converts between engine Values and XML property-list text. On the way in, parse loads the text
 * with pugixml, picks the root element and hands it to readElement, which recurses through
 * readDict and readArray; a nullopt from anywhere below travels up and drops the whole document.
 * On the way out, serialize builds a tree with writeElement, saves it and then rewrites carriage
 * returns in the saved text. The file helpers join these two to FileUtils, and no state is kept
 * between calls.
 */
#include "engine/platform/PropertyList.h"

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine::PropertyList {
namespace {

// Bounds the recursion of the readers, so deep nesting in a file ends in nullopt and not in an
// exhausted stack. The root is at depth 0, so an element at depth 256 is still read and one at 257
// fails the document.
constexpr int maxDepth = 256;

// Declared ahead because readDict and readArray call it for their children and it calls them in
// turn.
std::optional<Value> readElement(const pugi::xml_node& element, int depth);

// Walks the children as alternating key and value elements, with haveKey telling which one is due.
// A value without a key, or a last key without a value, fails the whole dict. When a key occurs
// twice, the later value replaces the earlier one.
std::optional<Value> readDict(const pugi::xml_node& element, int depth)
{
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (const pugi::xml_node child : element.children()) {
        // The document is parsed with whitespace text kept, so the indentation between elements
        // shows up as text nodes here and has to be passed over, as comments do.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.text().get();
            haveKey = true;
            continue;
        }
        if (!haveKey) return std::nullopt;
        std::optional<Value> value = readElement(child, depth + 1);
        if (!value) return std::nullopt;
        map[key] = std::move(*value);
        haveKey = false;
    }
    if (haveKey) return std::nullopt;
    return Value(std::move(map));
}

std::optional<Value> readArray(const pugi::xml_node& element, int depth)
{
    ValueVector vector;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::optional<Value> value = readElement(child, depth + 1);
        if (!value) return std::nullopt;
        vector.push_back(std::move(*value));
    }
    return Value(std::move(vector));
}

// Text without leading digits gives 0, and anything after the digits is ignored, so "12abc" reads
// as 12. "2147483648" is one above INT_MAX and comes back as the double 2147483648.0.
Value readInteger(const char* text)
{
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise turn a good integer into a double.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text) return Value(0);
    if (errno == ERANGE || n > INT_MAX || n < INT_MIN) return Value(std::strtod(text, nullptr));
    return Value(static_cast<int>(n));
}

// Base64 in a data element may be broken over indented lines; the layout is taken out before
// decoding.
std::string stripWhitespace(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    }
    return out;
}

// Chooses the reader by element name. An element of an unknown name gives nullopt, which fails the
// document and not just that entry. Dates come back as strings, so writing them again makes them
// string elements.
std::optional<Value> readElement(const pugi::xml_node& element, int depth)
{
    if (depth > maxDepth) return std::nullopt;
    const char* const name = element.name();
    if (std::strcmp(name, "dict") == 0) return readDict(element, depth);
    if (std::strcmp(name, "array") == 0) return readArray(element, depth);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) return Value(element.text().get());
    if (std::strcmp(name, "integer") == 0) return readInteger(element.text().get());
    if (std::strcmp(name, "real") == 0) return Value(std::strtod(element.text().get(), nullptr));
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    if (std::strcmp(name, "data") == 0) {
        std::optional<std::string> bytes = decodeBase64(stripWhitespace(element.text().get()));
        if (!bytes) return std::nullopt;
        return Value(std::move(*bytes));
    }
    return std::nullopt;
}

// What XML can hold as text: every character but the control characters other than tab, line
// feed and carriage return, and the two non-characters U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t c)
{
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

// Text from anywhere made fit for an XML file that any reader opens: a broken UTF-8 byte or a
// character XML has no place for becomes U+FFFD.
std::string xmlText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Decoded character = utf8::decodeAt(text, at);
        if (character.valid && isXmlCharacter(character.codePoint)) {
            out.append(text, at, character.length);
        } else {
            utf8::append(out, utf8::REPLACEMENT_CHARACTER);
        }
        // A broken sequence is stepped over by its reported length too, so the loop relies on
        // decodeAt giving a length of at least one.
        at += character.length;
    }
    return out;
}

// A reader turns a carriage return written as it is into a line feed; written as a reference it
// reads back as itself. The layout of the file has no carriage returns, so every one is text.
std::string withCarriageReturnsKept(const std::string& document)
{
    std::string out;
    out.reserve(document.size());
    for (const char c : document) {
        if (c == '\r') {
            out += "&#13;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string formatReal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Appends one element for the value under parent and recurses for containers. Each map entry
// becomes a key element directly followed by its value, the order readDict depends on.
void writeElement(pugi::xml_node parent, const Value& value)
{
    switch (value.getType()) {
    case Value::Type::MAP: {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, item] : value.asValueMap()) {
            dict.append_child("key").text().set(xmlText(key).c_str());
            writeElement(dict, item);
        }
        break;
    }
    case Value::Type::VECTOR: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) writeElement(array, item);
        break;
    }
    case Value::Type::BOOLEAN:
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::INTEGER:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        // A float is widened to double and shares the real element, so the difference between the
        // two types is not kept in the file.
        parent.append_child("real").text().set(formatReal(value.asDouble()).c_str());
        break;
    case Value::Type::STRING:
        parent.append_child("string").text().set(xmlText(value.asString()).c_str());
        break;
    case Value::Type::NONE:
        // The format has no element for an empty Value, so it is written as an empty string and
        // reads back as a string. Leaving it out would put a key without a value into a dict.
        parent.append_child("string");
        break;
    }
}

} // namespace

std::optional<Value> parse(const std::string& text)
{
    pugi::xml_document document;
    // Keep whitespace-only text: "<string> </string>" is a space, not empty.
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata)) return std::nullopt;
    // The root value is the first element inside plist, past any comments or whitespace. Without a
    // plist wrapper the document's own top element is taken as the value; a plist with no element
    // in it gives nullopt.
    const pugi::xml_node plist = document.child("plist");
    const pugi::xml_node root = plist ? plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })
                                      : document.document_element();
    if (!root) return std::nullopt;
    return readElement(root, 0);
}

// Nodes are saved in the order they are appended, so the declaration, the doctype and the plist
// element must be added in this sequence.
std::string serialize(const Value& root)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node doctype = document.append_child(pugi::node_doctype);
    doctype.set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeElement(plist, root);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    // Done on the finished text because a reference put into a node's text beforehand would have
    // its ampersand escaped by the save.
    return withCarriageReturnsKept(out.str());
}

ValueMap readDictionary(const std::string& name)
{
    const std::string text = FileUtils::getInstance().getStringFromFile(name);
    if (text.empty()) return {};
    std::optional<Value> root = parse(text);
    // The type is checked before the container is taken out, so a file whose root is an array
    // gives an empty map here.
    if (!root || root->getType() != Value::Type::MAP) return {};
    return std::move(root->asValueMap());
}

// Takes a file name; the overload in the unnamed namespace takes an XML element and a depth.
ValueVector readArray(const std::string& name)
{
    const std::string text = FileUtils::getInstance().getStringFromFile(name);
    if (text.empty()) return {};
    std::optional<Value> root = parse(text);
    if (!root || root->getType() != Value::Type::VECTOR) return {};
    return std::move(root->asValueVector());
}

bool writeDictionary(const ValueMap& dictionary, const std::string& path)
{
    return FileUtils::writeFileAtomically(path, serialize(Value(dictionary)));
}

} // namespace engine::PropertyList
