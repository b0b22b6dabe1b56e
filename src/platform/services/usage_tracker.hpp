#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

struct UsageEvent {
    std::string category;
    std::string action;
    std::optional<std::string> label;
    std::uint32_t value = 0;

    bool operator==(const UsageEvent&) const = default;
};

// The usage-analytics tracker: it keeps every event of the run in memory and appends each one, as a
// line of JSON, to a local file. It talks to no server.
class UsageTracker {
public:
    // An empty file keeps the events in memory only.
    UsageTracker(std::string accountId, std::filesystem::path file);

    void trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                    std::uint32_t value);

    const std::vector<UsageEvent>& events() const { return events_; }
    const std::string& accountId() const { return accountId_; }
    const std::filesystem::path& file() const { return file_; }

    // Where the game keeps its events: a file in the user data folder, or none.
    static std::filesystem::path defaultFile();

private:
    std::string accountId_;
    std::filesystem::path file_;
    std::vector<UsageEvent> events_;
};

}  // namespace platform::services
