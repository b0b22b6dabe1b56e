#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one exception type of the game: misuse and impossible states raise it with a fixed text.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
