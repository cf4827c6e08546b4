/*
 * Finds one custom property and converts it by its declared type, or walks a whole set and
 * describes the first entry that breaks its type. Both entry points branch on whether "properties"
 * is an array; get() treats anything else as the object form, while findFault() rejects what is
 * neither. get() reports nothing and turns a bad value into an empty one, so a mistake in a map
 * shows up through findFault().
 */
#include "game/data/MapProperties.h"

#include "game/app/JsonReader.h"

namespace mapproperties {
namespace {

struct Property {
    // Points into the caller's JSON, so a Property must not outlive that document; null means not
    // found.
    const rapidjson::Value* value = nullptr;
    std::string type;
};

bool isListForm(const rapidjson::Value& properties)
{
    return properties.IsArray();
}

Property find(const rapidjson::Value& owner, const std::string& name)
{
    const rapidjson::Value& properties = json::member(owner, "properties");
    if (isListForm(properties)) {
        for (const rapidjson::Value& entry : properties.GetArray()) {
            // When a list holds the same name twice, the first entry wins.
            if (json::getString(entry, "name") == name) {
                return {&json::member(entry, "value"), json::getString(entry, "type")};
            }
        }
        return {};
    }
    const rapidjson::Value& value = json::member(properties, name.c_str());
    // A null value counts as no property, even if a type is declared for it.
    if (value.IsNull()) return {};
    return {&value, json::toString(json::member(json::member(owner, "propertytypes"), name.c_str()))};
}

bool isText(const std::string& type)
{
    return type == "string" || type == "color" || type == "file";
}

// Whether the value is one its declared type can hold. Types the game does not know (Tiled's
// "object" and "class", say) are read as integers, as any number is.
bool holdsItsType(const rapidjson::Value& value, const std::string& type)
{
    if (isText(type)) return value.IsString();
    if (type == "bool") return value.IsBool();
    if (type == "float" || type == "int") return value.IsNumber();
    return true;
}

std::string describe(const std::string& name, const std::string& type)
{
    return "\"" + name + "\" is not " + (type == "int" ? "an int" : "a " + type);
}

} // namespace

engine::Value get(const rapidjson::Value& owner, const std::string& name)
{
    // Stands in for a missing property, whose type is empty too, so the lookup ends at the integer
    // conversion below.
    static const rapidjson::Value none;
    const Property property = find(owner, name);
    const rapidjson::Value& value = property.value ? *property.value : none;
    if (isText(property.type)) return engine::Value(json::toString(value));
    if (property.type == "float") return engine::Value(json::toDouble(value));
    // JSON true gives 1; a number or text declared as "bool" gives 0.
    if (property.type == "bool") return engine::Value(value.IsBool() && value.GetBool() ? 1 : 0);
    return engine::Value(json::toInt(value));
}

std::string findFault(const rapidjson::Value& owner)
{
    const rapidjson::Value& properties = json::member(owner, "properties");
    if (properties.IsNull()) return "";
    if (isListForm(properties)) {
        for (const rapidjson::Value& entry : properties.GetArray()) {
            const std::string name = json::getString(entry, "name");
            if (name.empty() || !json::member(entry, "type").IsString()) return "a property without a name or type";
            const std::string type = json::getString(entry, "type");
            if (!holdsItsType(json::member(entry, "value"), type)) return describe(name, type);
        }
        return "";
    }
    if (!properties.IsObject()) return "\"properties\" is neither a list nor an object";
    for (const auto& entry : properties.GetObject()) {
        const std::string name(entry.name.GetString(), entry.name.GetStringLength());
        const std::string type = json::toString(json::member(json::member(owner, "propertytypes"), name.c_str()));
        // Without a type get() would read even a text as an integer, so this counts as a fault.
        if (type.empty()) return "\"" + name + "\" has no type in \"propertytypes\"";
        if (!holdsItsType(entry.value, type)) return describe(name, type);
    }
    return "";
}

} // namespace mapproperties
