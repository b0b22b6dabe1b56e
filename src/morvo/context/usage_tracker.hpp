#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvo::context {

// Where usage events go: the usage-analytics tracker of the platform. It talks to no server.
class IUsageTracker {
public:
    virtual ~IUsageTracker() = default;
    virtual void trackEvent(const std::string& category, const std::string& action,
                            const std::optional<std::string>& label, std::uint32_t value) = 0;
};

// Records nothing: the tracker of a build without analytics.
class NullUsageTracker final : public IUsageTracker {
public:
    void trackEvent(const std::string&, const std::string&, const std::optional<std::string>&,
                    std::uint32_t) override {}
};

}  // namespace morvo::context
