#pragma once

#include <rapidjson/document.h>

#include <string>

// Safe reading of JSON that comes from files or the host. Every getter accepts a value of any
// type: a missing member, an index out of range or a value of the wrong type reads as 0, 0.0, ""
// or an empty list, so a broken data file can never crash the game.
namespace json {

// Parses without recursion (deeply nested input cannot overflow the stack). False on a syntax error.
bool parse(const std::string& text, rapidjson::Document& document);

// The member, or a null value when `object` is not an object or has no such member.
const rapidjson::Value& member(const rapidjson::Value& object, const char* name);
// The element, or a null value when `array` is not an array or the index is outside it.
const rapidjson::Value& element(const rapidjson::Value& array, int index);
int size(const rapidjson::Value& array);

// Numbers of any kind convert (a real truncates to an int, clamped to 32 bits).
int toInt(const rapidjson::Value& value);
double toDouble(const rapidjson::Value& value);
std::string toString(const rapidjson::Value& value);

// True when the number the value reads as (0 when it is not a number) lies in [least, most].
bool readsWithin(const rapidjson::Value& value, double least, double most);

inline int getInt(const rapidjson::Value& object, const char* name) { return toInt(member(object, name)); }
inline double getDouble(const rapidjson::Value& object, const char* name) { return toDouble(member(object, name)); }
inline std::string getString(const rapidjson::Value& object, const char* name) { return toString(member(object, name)); }

} // namespace json
