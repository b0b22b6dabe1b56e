#pragma once

#include <any>
#include <string>

namespace morvo::core {

// The messages an entity sends on the pointer states, each with its data; an empty name sends
// nothing. Sprite entities send them from their own sprite, buttons relay them from their parts.
struct PointerMessages {
    std::string autoSendMouseClickMessage;
    std::any autoSendMouseClickData;
    std::string autoSendMouseDownMessage;
    std::any autoSendMouseDownData;
    std::string autoSendMouseOverMessage;
    std::any autoSendMouseOverData;
    std::string autoSendMouseOutMessage;
    std::any autoSendMouseOutData;
};

}  // namespace morvo::core
