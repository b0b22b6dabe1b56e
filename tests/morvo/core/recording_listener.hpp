#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/message/message_subscriber.hpp"

namespace morvo::test {

// A subscriber that writes "<id>:<message>" to a shared log and may run a handler on delivery.
class RecordingListener : public core::MessageSubscriber {
public:
    RecordingListener(std::string id, std::shared_ptr<std::vector<std::string>> log) : id(std::move(id)), log(std::move(log)) {}

    void onMessage(const std::string& name, const std::any& data) override {
        log->push_back(id + ":" + name);
        if (handler) handler(name, data);
    }

    std::string id;
    std::shared_ptr<std::vector<std::string>> log;
    std::function<void(const std::string&, const std::any&)> handler;
};

}  // namespace morvo::test
