#include "morvo/core/entities/base_entity.hpp"

#include "morvo/core/messenger.hpp"

namespace morvo::core {

void BaseEntity::onFrame(double) {}

void BaseEntity::clear() {}

void BaseEntity::sendMessage(const std::string& name, const std::any& data) {
    if (Messenger* bus = Messenger::getInstance()) bus->sendMessage(name, data);
}

}  // namespace morvo::core
