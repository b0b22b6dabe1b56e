/*
 * Records usage events in memory and, when a file is set, appends each as one JSON line. The file
 * is opened anew for every event, so no handle is held between calls.
 */
#include "platform/services/usage_tracker.hpp"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/storage/store_registry.hpp"

namespace platform::services {

UsageTracker::UsageTracker(std::string accountId, std::filesystem::path file)
    : accountId_(std::move(accountId)), file_(std::move(file)) {}

void UsageTracker::trackEvent(const std::string& category, const std::string& action,
                              const std::optional<std::string>& label, std::uint32_t value) {
    events_.push_back({category, action, label, value});
    if (file_.empty()) return;
    // A missing label is written as null, so each line has the same four keys.
    nlohmann::json line = {{"category", category},
                           {"action", action},
                           {"label", label ? nlohmann::json(*label) : nlohmann::json()},
                           {"value", value}};
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Analytics must never disturb the game: a line that cannot be written is only kept in memory.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // Bytes that are not valid UTF-8 are replaced, because the default handler would throw out of
    // this call.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

std::filesystem::path UsageTracker::defaultFile() {
    std::filesystem::path folder = platform::storage::userDataFolder();
    return folder.empty() ? folder : folder / "usage-events.jsonl";
}

}  // namespace platform::services
