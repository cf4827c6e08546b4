#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// The variant used by property lists and option maps. Every conversion is total: a value of
// another type converts the way a property-list reader would expect (numbers to text and back,
// a double truncated to an int), and anything that cannot convert gives 0, false or "".
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type; }
    bool isNull() const { return type == Type::NONE; }
    bool isNumber() const { return type == Type::INTEGER || type == Type::FLOAT || type == Type::DOUBLE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty containers for values of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void copyFrom(const Value& other);

    Type type = Type::NONE;
    union {
        bool boolValue;
        int intValue;
        float floatValue;
        double doubleValue;
    } number{};
    std::string text;
    std::unique_ptr<ValueVector> vector;
    std::unique_ptr<ValueMap> map;
};

} // namespace engine
