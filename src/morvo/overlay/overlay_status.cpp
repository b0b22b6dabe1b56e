/*
 * Builds the commands sent to overlays: each factory pairs an OverlayType name with a status id,
 * and those that carry data store it under property names. Readers get the data back through
 * getProperty, or through the typed property and optionalProperty of the header, all of which go
 * through find. The names and the exact stored types are therefore a contract with the reader, and
 * a mismatch shows up at run time, not when compiling.
 */
#include "morvo/overlay/overlay_status.hpp"

#include "morvo/overlay/overlay_type.hpp"

namespace morvo::overlay {

// Returns a copy, so the caller's value outlives a later setProperty or dispose.
std::any OverlayStatus::getProperty(const std::string& name) const { return find(name); }

// A missing name gives a reference to one shared empty value, so it can't be told from a property
// stored without a value. A reference to a stored value holds only until that property is
// overwritten, dispose is called or the status is destroyed.
const std::any& OverlayStatus::find(const std::string& name) const {
    static const std::any none;
    const auto it = properties_.find(name);
    return it == properties_.end() ? none : it->second;
}

// Replaces an earlier value of the same name and returns this status so that calls can be chained.
// The std::any keeps the exact type passed: a string literal would be held as const char*, and
// property<std::string> would then raise.
OverlayStatus& OverlayStatus::setProperty(const std::string& name, std::any value) {
    properties_[name] = std::move(value);
    return *this;
}

namespace {
// Unwraps the optional so that the std::any holds a T, which is what property<T> casts to. Pages
// {0, 2} are stored as a std::vector<int>, while nullopt becomes an empty std::any; storing the
// optional itself would make has_value true even for nullopt.
template <class T>
std::any valueOrNone(std::optional<T> value) {
    return value ? std::any(std::move(*value)) : std::any();
}
}  // namespace

OverlayStatus OverlayStatus::pause() { return {OverlayType::PAUSE, "open"}; }
OverlayStatus OverlayStatus::resume() { return {OverlayType::PAUSE, "close"}; }
OverlayStatus OverlayStatus::togglePause() { return {OverlayType::PAUSE, "toggle"}; }

OverlayStatus OverlayStatus::openHelp(std::optional<std::vector<int>> pageList) {
    OverlayStatus status(OverlayType::HELP, "open");
    status.setProperty("pageList", valueOrNone(std::move(pageList)));
    return status;
}

OverlayStatus OverlayStatus::closeHelp() { return {OverlayType::HELP, "close"}; }
OverlayStatus OverlayStatus::displayOptionsInHome() { return {OverlayType::OPTION, IN_HOME}; }
OverlayStatus OverlayStatus::displayOptionsInResult() { return {OverlayType::OPTION, IN_RESULT}; }

OverlayStatus OverlayStatus::displayOptionsInGame(std::shared_ptr<core::GameLogic> replay,
                                                  std::shared_ptr<core::GameLogic> menu) {
    OverlayStatus status(OverlayType::OPTION, IN_GAME);
    // The status shares ownership of both objects until it is disposed or destroyed. A null
    // pointer still counts as a value here, so optionalProperty would return the address of a null
    // shared_ptr, not nullptr.
    status.setProperty("replayGameLogic", std::move(replay)).setProperty("menuGameLogic", std::move(menu));
    return status;
}

OverlayStatus OverlayStatus::startTransition(TransitionCallback callBack, std::shared_ptr<core::GameLogic> next) {
    OverlayStatus status(OverlayType::TRANSITION, "start");
    status.setProperty("callBack", std::move(callBack)).setProperty("nextGameLogic", std::move(next));
    return status;
}

OverlayStatus OverlayStatus::endTransition() { return {OverlayType::TRANSITION, "end"}; }

OverlayStatus OverlayStatus::colorizeTransition(std::uint32_t outer, std::uint32_t inner) {
    OverlayStatus status(OverlayType::TRANSITION, "colorize");
    // Both are held as std::uint32_t; reading them as int would raise.
    status.setProperty("outerColor", outer).setProperty("innerColor", inner);
    return status;
}

OverlayStatus OverlayStatus::openWarning(std::optional<std::string> msg, std::optional<std::string> img,
                                         bool canQuit) {
    OverlayStatus status(OverlayType::WARNING, "open");
    status.setProperty("msg", valueOrNone(std::move(msg)))
        .setProperty("img", valueOrNone(std::move(img)))
        .setProperty("canQuit", canQuit);
    return status;
}

OverlayStatus OverlayStatus::closeWarning() { return {OverlayType::WARNING, "close"}; }
OverlayStatus OverlayStatus::openCredits() { return {OverlayType::CREDITS, "open"}; }
OverlayStatus OverlayStatus::closeCredits() { return {OverlayType::CREDITS, "close"}; }

OverlayStatus OverlayStatus::openScore(bool win, std::uint32_t score, Texts gameHistoryLabels,
                                       Texts gameHistoryValues, Texts nextStepPicto, Texts nextStepLabels,
                                       Texts nextStepMessage) {
    OverlayStatus status(OverlayType::SCORE, "open");
    status.setProperty("win", win)
        .setProperty("score", score)
        .setProperty("gameHistoryLabels", std::move(gameHistoryLabels))
        .setProperty("gameHistoryValues", std::move(gameHistoryValues))
        .setProperty("nextStepPicto", std::move(nextStepPicto))
        .setProperty("nextStepLabels", std::move(nextStepLabels))
        .setProperty("nextStepMessage", std::move(nextStepMessage));
    return status;
}

OverlayStatus OverlayStatus::closeScore() { return {OverlayType::SCORE, "close"}; }
OverlayStatus OverlayStatus::openAdvertising() { return {OverlayType::ADVERTISING, "open"}; }
OverlayStatus OverlayStatus::closeAdvertising() { return {OverlayType::ADVERTISING, "close"}; }

OverlayStatus OverlayStatus::openLoading(std::string msg) {
    OverlayStatus status(OverlayType::LOADING, "open");
    // Stored as a plain std::string, unlike the optional "msg" of openWarning, so
    // property<std::string> finds a value even when the text is empty.
    status.setProperty("msg", std::move(msg));
    return status;
}

OverlayStatus OverlayStatus::closeLoading(std::string msg) {
    OverlayStatus status(OverlayType::LOADING, "close");
    status.setProperty("msg", std::move(msg));
    return status;
}

}  // namespace morvo::overlay
