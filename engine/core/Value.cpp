/*
 * Stores one value of a changing type and converts it on demand. The type tag decides which member
 * counts: numbers share one, text has its own, and vectors and maps live on the heap behind owning
 * pointers. Copies are deep and moves leave the source as NONE. The const accessors answer an
 * unsuitable type with zero, false or empty, while the non-const container accessors convert the
 * value itself.
 */
#include "engine/core/Value.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Shared by the const accessors, which return references and so need an object that outlives the
// call.
const ValueVector emptyVector;
const ValueMap emptyMap;

int clampToInt(double v)
{
    // NaN would fail both comparisons below, and casting it to int is undefined.
    if (std::isnan(v)) return 0;
    // An out-of-range cast is undefined, so the limits are tested first: 3e9 gives INT_MAX, while
    // 2.9 is cut to 2.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A double beyond a float's range becomes the infinity of its sign, as the hardware rounds it;
// the language leaves that conversion undefined.
float toFloat(double v)
{
    if (v > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (v < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

double parseDouble(const std::string& s)
{
    const char* const begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // Text without a leading number gives 0, as "abc" does; trailing text is ignored, so "12px"
    // gives 12.
    return end == begin ? 0.0 : v;
}

// Shortest text that reads back as the same number.
std::string formatReal(double v, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
    return buffer;
}

} // namespace

Value::Value(bool v) : type(Type::BOOLEAN) { number.boolValue = v; }
Value::Value(int v) : type(Type::INTEGER) { number.intValue = v; }
Value::Value(float v) : type(Type::FLOAT) { number.floatValue = v; }
Value::Value(double v) : type(Type::DOUBLE) { number.doubleValue = v; }
// Null becomes an empty string, since constructing a std::string from null is undefined.
Value::Value(const char* v) : type(Type::STRING), text(v ? v : "") {}
Value::Value(std::string v) : type(Type::STRING), text(std::move(v)) {}
Value::Value(ValueVector v) : type(Type::VECTOR), vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type(Type::MAP), map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : type(other.type), number(other.number), text(std::move(other.text)),
      vector(std::move(other.vector)), map(std::move(other.map))
{
    // With the tag left at VECTOR or MAP, later use would dereference the emptied pointer.
    other.type = Type::NONE;
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // The copy is finished before this value changes, so a throwing allocation leaves it
        // intact, and other may even be an element inside this value.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        type = other.type;
        number = other.number;
        text = std::move(other.text);
        vector = std::move(other.vector);
        map = std::move(other.map);
        other.type = Type::NONE;
    }
    return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other)
{
    type = other.type;
    number = other.number;
    text = other.text;
    // Copies the whole container, nested values included, so the two sides share nothing.
    vector = other.vector ? std::make_unique<ValueVector>(*other.vector) : nullptr;
    map = other.map ? std::make_unique<ValueMap>(*other.map) : nullptr;
}

bool Value::asBool() const
{
    switch (type) {
    case Type::BOOLEAN: return number.boolValue;
    case Type::INTEGER: return number.intValue != 0;
    case Type::FLOAT: return number.floatValue != 0.0f;
    case Type::DOUBLE: return number.doubleValue != 0.0;
    // Only these three texts are false: "0.0" and "False" count as true, though asInt gives 0 for
    // both.
    case Type::STRING: return !(text.empty() || text == "0" || text == "false");
    default: return false;
    }
}

int Value::asInt() const
{
    switch (type) {
    case Type::BOOLEAN: return number.boolValue ? 1 : 0;
    case Type::INTEGER: return number.intValue;
    case Type::FLOAT: return clampToInt(number.floatValue);
    case Type::DOUBLE: return clampToInt(number.doubleValue);
    case Type::STRING: return clampToInt(parseDouble(text));
    default: return 0;
    }
}

float Value::asFloat() const
{
    switch (type) {
    case Type::FLOAT: return number.floatValue;
    // The range check matters for doubles and strings: "1e39" comes back as infinity.
    default: return toFloat(asDouble());
    }
}

double Value::asDouble() const
{
    switch (type) {
    case Type::BOOLEAN: return number.boolValue ? 1.0 : 0.0;
    case Type::INTEGER: return number.intValue;
    case Type::FLOAT: return number.floatValue;
    case Type::DOUBLE: return number.doubleValue;
    case Type::STRING: return parseDouble(text);
    default: return 0.0;
    }
}

std::string Value::asString() const
{
    switch (type) {
    case Type::BOOLEAN: return number.boolValue ? "true" : "false";
    case Type::INTEGER: return std::to_string(number.intValue);
    // Nine significant digits bring a float back exactly, and seventeen a double; 0.1f is written
    // as 0.100000001.
    case Type::FLOAT: return formatReal(number.floatValue, 9);
    case Type::DOUBLE: return formatReal(number.doubleValue, 17);
    case Type::STRING: return text;
    default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return vector ? *vector : emptyVector; }
const ValueMap& Value::asValueMap() const { return map ? *map : emptyMap; }

// Anything but a vector is discarded and replaced by an empty one, so the caller can fill the
// result in place.
ValueVector& Value::asValueVector()
{
    if (type != Type::VECTOR) {
        *this = Value(ValueVector{});
    }
    return *vector;
}

ValueMap& Value::asValueMap()
{
    if (type != Type::MAP) {
        *this = Value(ValueMap{});
    }
    return *map;
}

bool Value::operator==(const Value& other) const
{
    // Types are not converted for comparison: integer 1 and double 1.0 are unequal.
    if (type != other.type) return false;
    switch (type) {
    case Type::NONE: return true;
    case Type::BOOLEAN: return number.boolValue == other.number.boolValue;
    case Type::INTEGER: return number.intValue == other.number.intValue;
    case Type::FLOAT: return number.floatValue == other.number.floatValue;
    case Type::DOUBLE: return number.doubleValue == other.number.doubleValue;
    case Type::STRING: return text == other.text;
    // The tag guarantees that both pointers are set; the elements are then compared by this same
    // operator.
    case Type::VECTOR: return *vector == *other.vector;
    case Type::MAP: return *map == *other.map;
    }
    return false;
}

} // namespace engine
