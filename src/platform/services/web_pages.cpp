/*
 * Maps page keys to addresses and opens them through a replaceable function. Addresses are checked
 * once, when added, so opening needs only a lookup.
 */
#include "platform/services/web_pages.hpp"

#include <SDL.h>

#include "platform/base/error.hpp"

namespace platform::services {

WebPages::WebPages() : opener_([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }) {}

bool WebPages::isPlainHttpsAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    // The match is case-sensitive, and the scheme alone, with nothing after it, is refused.
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = address.substr(scheme.size());
    // For the rest "a.b/x?y" the host ends at 3 and is "a.b"; with no delimiter the whole rest is
    // the host.
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;  // no user info, ports or odd characters in the host
    }
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    // Starts at the delimiter that ended the host. Spaces, quotes, backslashes, control characters
    // and non-ASCII bytes fail here.
    for (char c : rest.substr(host.size())) {
        unsigned char u = static_cast<unsigned char>(c);
        bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                  allowed.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

void WebPages::add(const std::string& key, const std::string& address) {
    if (!isPlainHttpsAddress(address)) throw Error("web page \"" + key + "\" needs a plain https address");
    // Adding a key again replaces its address; a refused address leaves the earlier one in place.
    addresses_[key] = address;
}

bool WebPages::has(std::string_view key) const { return addresses_.find(key) != addresses_.end(); }

std::string WebPages::address(std::string_view key) const {
    auto it = addresses_.find(key);
    return it == addresses_.end() ? std::string() : it->second;
}

bool WebPages::open(std::string_view key) const {
    auto it = addresses_.find(key);
    // An empty opener counts as a refusal, since calling an empty std::function would throw.
    if (it == addresses_.end() || !opener_) return false;
    return opener_(it->second);
}

WebPages& webPages() {
    // Filled once, on the first call, so callers never see it without these pages.
    static WebPages instance = [] {
        WebPages p;
        p.add(pages::kGamePage, "https://www.facebook.com/dorvelgame");
        p.add(pages::kMakersAccount, "https://twitter.com/morvogames");
        p.add(pages::kMakersSite, "https://www.morvogames.com");
        return p;
    }();
    return instance;
}

}  // namespace platform::services
