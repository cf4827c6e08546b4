/*
 * Lets callers chain lookups through JSON without checking each step: a failed lookup yields a
 * shared null value, which the next lookup accepts and the converters turn into zero or empty
 * text.
 */
#include "game/app/JsonReader.h"

#include <climits>
#include <cmath>

namespace json {
namespace {

const rapidjson::Value& nullValue()
{
    // The static lifetime lets a failed lookup return a reference that stays valid after the call.
    static const rapidjson::Value value;
    return value;
}

} // namespace

bool parse(const std::string& text, rapidjson::Document& document)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError();
}

const rapidjson::Value& member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject()) return nullValue();
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullValue() : found->value;
}

const rapidjson::Value& element(const rapidjson::Value& array, int index)
{
    // The type test comes first because rapidjson's Size asserts on anything but an array.
    if (!array.IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= array.Size()) return nullValue();
    return array[static_cast<rapidjson::SizeType>(index)];
}

int size(const rapidjson::Value& array)
{
    return array.IsArray() ? static_cast<int>(array.Size()) : 0;
}

int toInt(const rapidjson::Value& value)
{
    if (value.IsInt()) return value.GetInt();
    // What remains is a real or an integer beyond 32 bits: 3000000000 ends as INT_MAX, -2.7 as -2.
    if (!value.IsNumber()) return 0;
    const double number = value.GetDouble();
    // NaN would pass both limit tests below, and converting it to int is undefined.
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

double toDouble(const rapidjson::Value& value)
{
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

bool readsWithin(const rapidjson::Value& value, double least, double most)
{
    const double number = toDouble(value);
    return number >= least && number <= most;
}

std::string toString(const rapidjson::Value& value)
{
    // Passing the length keeps text after an embedded zero character.
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

} // namespace json
