#include "engine/platform/PropertyList.h"

#include "engine/core/Base64.h"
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

constexpr int maxDepth = 256;

std::optional<Value> readElement(const pugi::xml_node& element, int depth);

std::optional<Value> readDict(const pugi::xml_node& element, int depth)
{
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (const pugi::xml_node child : element.children()) {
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

Value readInteger(const char* text)
{
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text) return Value(0);
    if (errno == ERANGE || n > INT_MAX || n < INT_MIN) return Value(std::strtod(text, nullptr));
    return Value(static_cast<int>(n));
}

std::string stripWhitespace(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    }
    return out;
}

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

bool isXmlSafe(const std::string& text)
{
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') return false;
    }
    // Only well-formed UTF-8 may go into a <string>.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t j = 1; j < length; ++j) {
            if ((static_cast<unsigned char>(text[i + j]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

std::string formatReal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void writeElement(pugi::xml_node parent, const Value& value)
{
    switch (value.getType()) {
    case Value::Type::MAP: {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, item] : value.asValueMap()) {
            dict.append_child("key").text().set(key.c_str());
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
        parent.append_child("real").text().set(formatReal(value.asDouble()).c_str());
        break;
    case Value::Type::STRING: {
        const std::string text = value.asString();
        if (isXmlSafe(text)) {
            parent.append_child("string").text().set(text.c_str());
        } else {
            parent.append_child("data").text().set(encodeBase64(text).c_str());
        }
        break;
    }
    case Value::Type::NONE:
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
    const pugi::xml_node plist = document.child("plist");
    const pugi::xml_node root = plist ? plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })
                                      : document.document_element();
    if (!root) return std::nullopt;
    return readElement(root, 0);
}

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
    return out.str();
}

ValueMap readDictionary(const std::string& name)
{
    const std::string text = FileUtils::getInstance().getStringFromFile(name);
    if (text.empty()) return {};
    std::optional<Value> root = parse(text);
    if (!root || root->getType() != Value::Type::MAP) return {};
    return std::move(root->asValueMap());
}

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
