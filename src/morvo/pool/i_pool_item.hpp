#pragma once

#include <any>
#include <vector>

namespace morvo::pool {

// What a pooled object offers. The pool calls `build` and `startUse`; the user calls the others.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    virtual void build() = 0;
    virtual void startUse(const std::vector<std::any>& args) = 0;
    virtual void endUse() = 0;
    virtual void destroy() = 0;
};

}  // namespace morvo::pool
