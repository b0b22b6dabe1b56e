/*
 * Checks that setting an incomplete option value raises at once and leaves the earlier value in
 * place, while complete values and 0 are stored as given.
 */
#include <gtest/gtest.h>

#include "platform/base/error.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace vexo::materials::texture {
namespace {

TEST(TextureOptionValue, AnIncompleteValueRaisesWhereItIsSet) {
    auto t = Texture2D::textureFromSize(4, 4);
    const unsigned before = t->textureOptions();
    // 49 is 32 + 16 + 1 and passes below; 17 lacks the 32, 48 lacks the 1, and 16 lacks both.
    for (unsigned bad : {16u, 17u, 48u, 65u}) {
        try {
            t->textureOptions(bad);
            FAIL() << bad;
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(),
                         "you need to specify all three texture option components. for example: myOption = "
                         "MIPMAP_NEAREST | FILTERING_NEAREST | REPEAT_NORMAL;");
        }
        EXPECT_EQ(t->textureOptions(), before);
    }
    for (unsigned good : {0u, 41u, 49u, 50u, 53u}) {
        t->textureOptions(good);
        EXPECT_EQ(t->textureOptions(), good);
    }
}

}  // namespace
}  // namespace vexo::materials::texture
