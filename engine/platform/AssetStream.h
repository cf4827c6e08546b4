#pragma once

#include <cstddef>
#include <string>

struct SDL_RWops;

// Reading shipped files through SDL's streams, which read plain files on the desktop and the
// package's assets on the phone, where a path relative to no folder names an asset. Every read of
// an asset (text, pictures, fonts, sounds) takes this way, so the desktop reads as the phone does.
namespace engine {

// The same cap as for plain files: far more than any file the game ships (the largest is under
// 1 MB).
constexpr std::size_t MOST_ASSET_BYTES = 8u * 1024u * 1024u;

// A path that reads: a regular file, or, on the phone, an asset of the package.
bool isReadableAsset(const std::string& path);
// A stream to read `path` from its start, or null when it is not a readable asset. The caller
// closes it (SDL_RWclose), or hands it to a reader that does.
SDL_RWops* openAssetStream(const std::string& path);
// The whole asset; false, with nothing read, when it cannot be read or holds more than
// MOST_ASSET_BYTES.
bool readAsset(const std::string& path, std::string& bytes);

} // namespace engine
