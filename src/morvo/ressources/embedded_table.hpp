#pragma once

#include <span>

namespace morvo::ressources::detail {

// One embedded file, as the generated table lists it (sorted by catalogue, then member).
struct EmbeddedEntry {
    const char* catalogue;
    const char* member;
    const unsigned char* begin;
    const unsigned char* end;
};

// Defined by the source that the resource embedder generates at build time.
std::span<const EmbeddedEntry> embeddedEntries();

}  // namespace morvo::ressources::detail
