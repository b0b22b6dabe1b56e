#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "morvo/core/live_list.hpp"
#include "morvo/core/message/i_message_listener.hpp"

namespace morvo::core {

// The message bus: subscriptions by name, delivered synchronously in subscription order. A
// subscription marked keep survives level clears. Handlers may send, subscribe, unsubscribe or
// clear during a delivery; a listener taken out during a delivery never makes a later one miss it.
class Messenger {
public:
    using ListenerPtr = std::shared_ptr<IMessageListener>;

    // Makes an empty bus and makes it the instance.
    Messenger();
    ~Messenger();
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    // The bus built last, or null before the stage has built one.
    static Messenger* getInstance();
    // A new private message name: "generatedPrivateMessage" followed by a process-wide counter.
    static std::string generateUniqMessage();

    void requireMessage(const std::string& name, const ListenerPtr& listener, bool keep = false);
    void removeMessage(std::string_view name, const IMessageListener* listener);
    void clearListener(const IMessageListener* listener);
    void clearLevel();
    void sendMessage(std::string_view name, const std::any& data = {});
    // Sees every message sent on any bus, before its delivery (the play driver records them).
    // Null: none.
    using Observer = std::function<void(std::string_view name, const std::any& data)>;
    static void setObserver(Observer watch) { observer() = std::move(watch); }

    // The subscribers of a name, in delivery order (empty when none).
    std::vector<ListenerPtr> getListeners(std::string_view name) const;
    bool isKept(std::string_view name, const IMessageListener* listener) const;
    // Every subscription on the bus, for checks that screens leave none behind.
    std::size_t subscriptionCount() const;

private:
    struct NameList {
        LiveList<ListenerPtr> listeners;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, std::shared_ptr<NameList>, Hash, std::equal_to<>>;
    using MarkMap = std::unordered_map<std::string, std::vector<std::weak_ptr<IMessageListener>>, Hash,
                                       std::equal_to<>>;

    static bool removeFrom(NameList& list, const IMessageListener* listener);
    void dropIfEmpty(std::string_view name);

    static Observer& observer() {
        static Observer instance;
        return instance;
    }

    NameMap messageDict_;
    // Keep marks hold their listeners weakly: a mark ends with its listener, and a new object
    // that happens to reuse a dead one's address does not inherit its mark.
    MarkMap overlayMessage_;

    static Messenger* instance_;
    static std::int32_t IDMESSAGE;
};

}  // namespace morvo::core
