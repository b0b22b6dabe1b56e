/*
 * Takes the place of the texture collector in tests: it keeps the sheets it is given in a map and
 * logs creates and disposes in call order, so both the result and the sequence can be checked.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/picture/picture.hpp"
#include "vexo/morvo/movie_clip_packer/i_texture_collector.hpp"

namespace vexo::morvo::testing {

// Records what the makers hand over, and installs itself for the test's scope.
class FakeTextureCollector final : public ITextureCollector {
public:
    struct Sheet {
        platform::picture::Picture picture;
        std::string descriptor;
    };

    FakeTextureCollector() { setTextureCollector(this); }
    // Without this the global pointer would dangle, and a test that expects no collector would
    // find one.
    ~FakeTextureCollector() override { setTextureCollector(nullptr); }

    bool hasTexture(const std::string& assetName) override {
        // The key is the part before the first dot: "shop.png" looks up "shop", and a name without
        // a dot is used whole.
        return sheets.contains(assetName.substr(0, assetName.find('.')));
    }
    void disposeTexture(const std::string& sheetName) override {
        log.push_back("dispose " + sheetName);
        sheets.erase(sheetName);
    }
    void createRuntimeTexture(const std::string& assetName, platform::picture::Picture picture,
                              std::string descriptor) override {
        log.push_back("create " + assetName);
        sheets[assetName.substr(0, assetName.find('.'))] = {std::move(picture), std::move(descriptor)};
    }

    std::map<std::string, Sheet> sheets;
    std::vector<std::string> log;
};

}  // namespace vexo::morvo::testing
