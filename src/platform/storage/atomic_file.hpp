#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::storage {

// Replaces the file at `path` with `bytes` so that a crash at any moment leaves either the old
// content or the new one: write a temporary file beside it, fsync it, rename it over the old one,
// fsync the folder. False with `error` set when any step fails (the old file is then untouched).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Creates the file at `path`, which must not exist yet, with `bytes`, synced to the disk. False
// with `error` set when any step fails (a file begun is removed).
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The temporary files a write goes through are named `<file name>.tmp-XXXXXX`, a fresh name for
// every write, so nothing left at one name can block the saves. The file name such a temporary
// file is for; empty when `name` is not one.
std::string fileOfTemporary(const std::string& name);

namespace detail {
// Called between the steps of a write (after each chunk, before and after the rename); the crash
// tests kill the writer there. Null in the game.
using WriteProbe = void (*)();
extern WriteProbe writeProbe;
}  // namespace detail

}  // namespace platform::storage
