#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vexo::geom {

// Texture coordinates of a corner, numbered from a counter of their own.
class UV {
public:
    UV(double u = 0, double v = 0);

    double u, v;
    std::uint64_t uid() const { return uid_; }

    std::shared_ptr<UV> clone() const;
    std::string toString() const;

private:
    std::uint64_t uid_;
};

using UVPtr = std::shared_ptr<UV>;

}  // namespace vexo::geom
