#pragma once

#include <string>

#include "platform/picture/picture.hpp"

namespace vexo::morvo {

// What the run-time atlas makers need of the texture cache. The application's texture cache
// implements it and installs itself with `setTextureCollector` at start-up.
class ITextureCollector {
public:
    virtual ~ITextureCollector() = default;
    // Whether a sheet of that name (the text before the first dot) is cached.
    virtual bool hasTexture(const std::string& assetName) = 0;
    // Releases a cached sheet by name.
    virtual void disposeTexture(const std::string& sheetName) = 0;
    // Registers a sheet made at run time from its picture and its format-2 descriptor text; the
    // cache takes the picture over.
    virtual void createRuntimeTexture(const std::string& assetName, platform::picture::Picture picture,
                                      std::string descriptor) = 0;
};

// The process-wide texture cache of the makers; none until one is installed.
ITextureCollector* textureCollector();
void setTextureCollector(ITextureCollector* collector);

}  // namespace vexo::morvo
