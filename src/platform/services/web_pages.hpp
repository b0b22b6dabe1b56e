#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::services {

// The keys of the game's own pages.
namespace pages {
inline constexpr const char* kGamePage = "gamePage";          // the game's social page
inline constexpr const char* kMakersAccount = "makersAccount";  // the makers' social account
inline constexpr const char* kMakersSite = "makersSite";      // the makers' web site
}  // namespace pages

// Opens web pages in the system browser, only those configured under a key: callers name a page,
// they never hand over an address, so no message data can make the game open anything else.
class WebPages {
public:
    using Opener = std::function<bool(const std::string& address)>;

    // Opens through the system (SDL_OpenURL).
    WebPages();

    // Raises an error unless the address is a plain https address (no spaces, no control or
    // non-ASCII characters, a host name).
    void add(const std::string& key, const std::string& address);
    bool has(std::string_view key) const;
    // The configured address of a key; empty when there is none.
    std::string address(std::string_view key) const;

    // Opens the page of that key; false when the key is not configured or the system refused.
    bool open(std::string_view key) const;

    // Replaces how pages are opened (tests record them).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    static bool isPlainHttpsAddress(std::string_view address);

private:
    std::map<std::string, std::string, std::less<>> addresses_;
    Opener opener_;
};

// The process-wide pages, holding the game's own.
WebPages& webPages();

}  // namespace platform::services
