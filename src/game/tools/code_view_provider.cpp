/*
 * Looks up fixed radii by ring count, with one set of tables for two rings and another for three.
 * Both lookups run check first, so the ring index stays within the table chosen.
 */
#include "game/tools/code_view_provider.hpp"

#include "platform/base/error.hpp"

namespace game::tools {

namespace {

constexpr double numberRadius2[] = {150, 270};
constexpr double numberRadius3[] = {100, 190, 270};
constexpr CodeViewProvider::Band band2[] = {{90, 265}, {265, 350}};
constexpr CodeViewProvider::Band band3[] = {{90, 180}, {180, 265}, {265, 350}};

void check(unsigned ring, const model::CodeData& code) {
    const unsigned rings = code.ringCount();
    // Only 2 and 3 rings have tables, so another count throws whatever the ring index.
    if ((rings != 2 && rings != 3) || ring >= rings) throw platform::Error("CodeViewProvider has no such ring");
}

}  // namespace

double CodeViewProvider::getNumberRadius(unsigned ring, const model::CodeData& code) {
    check(ring, code);
    return code.ringCount() == 2 ? numberRadius2[ring] : numberRadius3[ring];
}

CodeViewProvider::Band CodeViewProvider::getBorderRadius(unsigned ring, const model::CodeData& code) {
    check(ring, code);
    return code.ringCount() == 2 ? band2[ring] : band3[ring];
}

}  // namespace game::tools
