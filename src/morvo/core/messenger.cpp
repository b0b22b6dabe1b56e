/*
 * Keeps one list of listeners per message name and delivers a message by walking that list,
 * calling each listener directly before sendMessage returns. Handlers may change the lists
 * meanwhile, so a removal moves the cursors of running walks back, and dropIfEmpty erases a name
 * only when no delivery is walking its list. Keep marks live in a separate map, which clearLevel
 * consults to decide who stays.
 */
#include "morvo/core/messenger.hpp"

#include <algorithm>

namespace morvo::core {

Messenger* Messenger::instance_ = nullptr;
std::int32_t Messenger::IDMESSAGE = 1;

Messenger::Messenger() { instance_ = this; }

Messenger::~Messenger() {
    // An older bus destroyed after a newer one was built must not clear the newer one's
    // registration.
    if (instance_ == this) instance_ = nullptr;
}

Messenger* Messenger::getInstance() { return instance_; }

std::string Messenger::generateUniqMessage() {
    // The counter starts at 1 and is raised before use, so the first generated name ends in 2.
    ++IDMESSAGE;
    return "generatedPrivateMessage" + std::to_string(IDMESSAGE);
}

void Messenger::requireMessage(const std::string& name, const ListenerPtr& listener, bool keep) {
    if (!listener) return;
    auto it = messageDict_.find(name);
    if (it == messageDict_.end()) it = messageDict_.emplace(name, std::make_shared<NameList>()).first;
    NameList& list = *it->second;
    const IMessageListener* raw = listener.get();
    if (list.listeners.find([raw](const ListenerPtr& l) { return l.get() == raw; }) < list.listeners.size()) {
        return;  // already subscribed: keeps its place, and a keep given now does not mark it
    }
    if (keep && !isKept(name, raw)) overlayMessage_[name].push_back(listener);
    list.listeners.pushBack(listener);
}

bool Messenger::removeFrom(NameList& list, const IMessageListener* listener) {
    const std::size_t at = list.listeners.find([listener](const ListenerPtr& l) { return l.get() == listener; });
    if (at >= list.listeners.size()) return false;
    // The list may hold the last reference: keep the listener alive until the list is consistent.
    const ListenerPtr hold = list.listeners.items()[at];
    list.listeners.removeAt(at);
    return true;
}

void Messenger::dropIfEmpty(std::string_view name) {
    auto it = messageDict_.find(name);
    // An empty list that is still being walked stays in the map; the outermost sendMessage for
    // that name drops it after its walk.
    if (it != messageDict_.end() && it->second->listeners.empty() && !it->second->listeners.walking()) {
        messageDict_.erase(it);
    }
}

void Messenger::removeMessage(std::string_view name, const IMessageListener* listener) {
    auto it = messageDict_.find(name);
    if (it == messageDict_.end()) return;
    const std::shared_ptr<NameList> list = it->second;
    removeFrom(*list, listener);
}

void Messenger::clearListener(const IMessageListener* listener) {
    // Names are copied and erased after the loop, because erasing an entry inside it would
    // invalidate the iterator the loop stands on.
    std::vector<std::string> emptied;
    for (auto& [name, list] : messageDict_) {
        const std::shared_ptr<NameList> hold = list;
        if (removeFrom(*hold, listener) && hold->listeners.empty()) emptied.push_back(name);
    }
    for (const auto& name : emptied) dropIfEmpty(name);
}

void Messenger::clearLevel() {
    std::vector<std::string> emptied;
    std::vector<ListenerPtr> dropped;  // released after the bus is consistent again
    for (auto& [name, list] : messageDict_) {
        const std::string& key = name;
        // Marks count per name: a listener kept under one name but not under another stays on the
        // first list and leaves the second.
        list->listeners.removeIf([&](const ListenerPtr& l) { return !isKept(key, l.get()); },
                                 [&](const ListenerPtr& l) { dropped.push_back(l); });
        if (list->listeners.empty()) emptied.push_back(name);
    }
    for (const auto& name : emptied) dropIfEmpty(name);
    for (auto it = overlayMessage_.begin(); it != overlayMessage_.end();) {
        std::erase_if(it->second, [](const std::weak_ptr<IMessageListener>& w) { return w.expired(); });
        it = it->second.empty() ? overlayMessage_.erase(it) : std::next(it);
    }
    dropped.clear();
}

void Messenger::sendMessage(std::string_view name, const std::any& data) {
    // The observer runs first, even for a name that has no subscribers.
    if (const Observer& watch = observer()) watch(name, data);
    auto it = messageDict_.find(name);
    if (it == messageDict_.end()) return;
    // The walk holds the list, so it stays valid if the name is dropped during the delivery.
    const std::shared_ptr<NameList> list = it->second;
    // The entry is never erased while its list is walked, so its key outlives the delivery.
    const std::string& key = it->first;
    {
        // With A, B and C subscribed, if B removes itself in its handler the cursor goes from 2
        // back to 1, and the next step reaches C instead of the end.
        LiveList<ListenerPtr>::Walk walk(list->listeners);
        ListenerPtr listener;
        while (walk.next(listener)) listener->onMessage(key, data);
    }
    // This has to come after the block: until the walk is destroyed, walking() is true and
    // dropIfEmpty would leave the name in place.
    if (list->listeners.empty()) dropIfEmpty(key);
}

std::vector<Messenger::ListenerPtr> Messenger::getListeners(std::string_view name) const {
    auto it = messageDict_.find(name);
    if (it == messageDict_.end()) return {};
    return it->second->listeners.items();
}

std::size_t Messenger::subscriptionCount() const {
    std::size_t n = 0;
    for (const auto& [name, list] : messageDict_) n += list->listeners.size();
    return n;
}

bool Messenger::isKept(std::string_view name, const IMessageListener* listener) const {
    auto it = overlayMessage_.find(name);
    if (it == overlayMessage_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [listener](const std::weak_ptr<IMessageListener>& w) {
        const auto alive = w.lock();
        return alive && alive.get() == listener;
    });
}

}  // namespace morvo::core
