// Reading a message's payload, or an overlay status's property: the type its sender must give, or
// an error that names the message and the type.
#include "morvo/core/message/payload.hpp"

#include <gtest/gtest.h>

#include "morvo/overlay/overlay_status.hpp"
#include "platform/base/error.hpp"

namespace morvo::testing {

// Kept outside the unnamed namespace because the expected errors spell the type as
// morvo::testing::Slot, and an unnamed namespace would become part of that name.
struct Slot {
    int index = 0;
};

namespace {

using core::optionalPayload;
using core::payload;

// Turns a read into its error text. Only platform::Error is caught, so another exception escapes
// and fails the test.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "no error";
}

struct PayloadCase {
    const char* name;
    std::any data;
    const char* error;  // "no error" when the payload is read
};

class PayloadRead : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(PayloadRead, GivesThePayloadOfItsTypeOrNamesMessageAndType) {
    const auto& c = GetParam();
    // The inner check runs only if the read succeeds, so a wrong type or a missing payload is
    // judged by its message alone.
    EXPECT_EQ(errorOf([&] { EXPECT_EQ(payload<Slot>("pickSlot", c.data).index, 4); }), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, PayloadRead,
    ::testing::Values(PayloadCase{"itsType", Slot{4}, "no error"},
                      PayloadCase{"anotherType", 4,
                                  "MORVO ERROR : message \"pickSlot\" carries int, not morvo::testing::Slot"},
                      PayloadCase{"none", std::any(),
                                  "MORVO ERROR : message \"pickSlot\" carries nothing, not morvo::testing::Slot"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PayloadRead, AnOptionalPayloadMayBeMissingButNotOfAnotherType) {
    EXPECT_EQ(optionalPayload<Slot>("pickSlot", std::any()), nullptr);
    // The std::any made from Slot{2} ends with this statement, so the result is used within it.
    EXPECT_EQ(optionalPayload<Slot>("pickSlot", Slot{2})->index, 2);
    EXPECT_EQ(errorOf([] { optionalPayload<Slot>("pickSlot", 2u); }),
              "MORVO ERROR : message \"pickSlot\" carries unsigned int, not morvo::testing::Slot");
}

TEST(PayloadRead, AnOverlayStatusPropertyNamesTheStatusAndTheProperty) {
    const auto warning = overlay::OverlayStatus::openWarning(std::nullopt, std::nullopt, false);
    EXPECT_FALSE(warning.property<bool>("canQuit"));
    // Slot is not checked against anything here: a property without a value gives null whatever
    // type is asked for.
    EXPECT_EQ(warning.optionalProperty<Slot>("msg"), nullptr);  // left without a value
    EXPECT_EQ(errorOf([&] { warning.property<Slot>("canQuit"); }),
              "MORVO ERROR : overlay status warning/open, property \"canQuit\" carries bool, not "
              "morvo::testing::Slot");
    // No property of this name was set, which reads the same as an empty payload.
    EXPECT_EQ(errorOf([&] { warning.property<bool>("quit"); }),
              "MORVO ERROR : overlay status warning/open, property \"quit\" carries nothing, not bool");
}

}  // namespace
}  // namespace morvo::testing
