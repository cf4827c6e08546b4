/*
 * Turns a snapshot of the play field into one line of JSON and appends it to a file. The text is
 * put together by hand in a string stream: the run and the rules of motion first, then one pass
 * over the objects for platforms and a second for enemies, so each kind gets its own array. Orbs
 * and power-ups are left out.
 */
#include "host/desktop/FieldDump.h"

#include "game/objects/Platform.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace desktop {

namespace {

// Indexed by the platform's type code, so the order must follow the codes from Platform::STATIC to
// Platform::MOVING.
const std::array<const char*, 5> PLATFORM_TYPES = {"static", "breaking", "spiky", "jumpy", "moving"};

const char* platformTypeName(int type)
{
    return type >= Platform::STATIC && type <= Platform::MOVING ? PLATFORM_TYPES[static_cast<std::size_t>(type)]
                                                                : "unknown";
}

// Writes the members without braces, so a caller can put its own before and after them, as the
// platforms do with type and hitVelocity.
void writeBox(std::ostringstream& out, const FieldObject& object)
{
    out << "\"x\":" << object.box.origin.x << ",\"y\":" << object.box.origin.y << ",\"width\":" << object.box.size.width
        << ",\"height\":" << object.box.size.height << ",\"vx\":" << object.velocity.x << ",\"vy\":" << object.velocity.y;
}

} // namespace

std::string describeField(long long run, const char* end, const PlayField& field)
{
    std::ostringstream out;
    // Nine significant digits are enough to read back the same float.
    out.precision(9);
    out << "{\"run\":" << run << ",\"end\":\"" << end << "\",\"width\":" << field.width << ",\"height\":" << field.height
        << ",\"screenBottom\":" << field.screenBottom << ",\"gravity\":" << field.gravity
        << ",\"physicsSpeed\":" << field.physicsSpeed << ",\"tiltSpeed\":" << field.tiltSpeed
        << ",\"powerUp\":" << field.powerUp << ",\"bot\":{\"x\":" << field.bot.x << ",\"y\":" << field.bot.y
        << ",\"vy\":" << field.botVelocityY << "}";
    const char* separator = "";
    out << ",\"platforms\":[";
    for (const FieldObject& object : field.objects) {
        if (object.kind != FieldObject::Kind::PLATFORM) continue;
        out << separator << "{\"type\":\"" << platformTypeName(object.platformType) << "\",";
        writeBox(out, object);
        out << ",\"hitVelocity\":" << object.hitVelocity << "}";
        // Set only after an object is written, so skipped kinds leave no stray comma.
        separator = ",";
    }
    separator = "";
    out << "],\"enemies\":[";
    for (const FieldObject& object : field.objects) {
        if (object.kind != FieldObject::Kind::ENEMY) continue;
        out << separator << "{";
        writeBox(out, object);
        out << "}";
        separator = ",";
    }
    out << "]}";
    return out.str();
}

bool appendFieldDump(const std::string& file, long long run, const char* end, const PlayField& field)
{
    std::FILE* const stream = std::fopen(file.c_str(), "a");
    if (stream == nullptr) return false;
    const std::string line = describeField(run, end, field) + "\n";
    const bool written = std::fputs(line.c_str(), stream) >= 0;
    // fclose comes first so that the stream is closed even after a failed write; it also reports
    // text that could not be flushed.
    return std::fclose(stream) == 0 && written;
}

} // namespace desktop
