/*
 * Describes a usage event as an action, an optional label and an unsigned value. The factories fix
 * the action and label texts, so callers pass just numbers, and the custom ones take free text.
 * The result is a plain value that owns its strings.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvo::context {

// One usage event, with the factories the game builds them with.
struct TrackType {
    std::string action;
    // None means the event has no label, which is distinct from an empty one.
    std::optional<std::string> label;
    std::uint32_t value = 0;

    // Not `explicit`, because the factories return braced lists that convert through it; an
    // omitted value is reported as 0.
    TrackType(std::string action, std::optional<std::string> label = std::nullopt, std::uint32_t value = 0)
        : action(std::move(action)), label(std::move(label)), value(value) {}

    static TrackType startLoading() { return {"loading", "startLoading"}; }
    static TrackType endLoading(std::uint32_t value) { return {"loading", "endLoading", value}; }
    static TrackType startLevel(std::uint32_t level) { return {"startLevel", levelLabel(level)}; }
    // `seconds` rounded to the nearest whole second.
    static TrackType gameDuration(std::uint32_t level, double seconds);
    static TrackType score(std::uint32_t level, std::uint32_t score) { return {"score", levelLabel(level), score}; }
    // `seconds` rounded down.
    static TrackType readHelp(std::uint32_t page, double seconds);
    static TrackType openHelp() { return {"openHelp"}; }
    static TrackType fullScreen() { return {"openFullscreen"}; }
    static TrackType customAction(std::string action) { return {std::move(action)}; }
    static TrackType customLabel(std::string action, std::string label) { return {std::move(action), std::move(label)}; }
    static TrackType customValue(std::string action, std::string label, std::uint32_t value) {
        return {std::move(action), std::move(label), value};
    }

private:
    // Level 3 gives "level 3". The factories that take a level share this text, so their events
    // carry the same label for the same level.
    static std::string levelLabel(std::uint32_t level) { return "level " + std::to_string(level); }
};

}  // namespace morvo::context
