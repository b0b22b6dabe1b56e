#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::storage {

// Replaces the file at `path` with `bytes` so that a crash at any moment leaves either the old
// content or the new one: write a temporary file beside it, fsync it, rename it over the old one,
// fsync the folder. False with `error` set when any step fails (the old file is then untouched).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The temporary file a write goes through.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

namespace detail {
// Called between the steps of a write (after each chunk, before and after the rename); the crash
// tests kill the writer there. Null in the game.
using WriteProbe = void (*)();
extern WriteProbe writeProbe;
}  // namespace detail

}  // namespace platform::storage
