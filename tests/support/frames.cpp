/*
 * Gives tests a hand-driven clock with frames, and a place for their pictures. FrameStepper moves
 * its manual clock and then dispatches the frame. The saving functions all build on
 * testOutputDir(), and SaveFrameOnFailure uses them when its scope ends in a failed test.
 */
#include "support/frames.hpp"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

FrameStepper::FrameStepper(std::int64_t startMs, platform::FrameSource& source)
    : clock_(startMs), source_(source) {}

void FrameStepper::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Times come from the total number of frames, so rounding never adds up: frames end at 17,
        // 33 and 50 ms, steps of 17, 16 and 17.
        const std::int64_t before = (framesStepped_ * 1000 + 30) / 60;
        ++framesStepped_;
        // Time already spent within the frame is taken off: after 5 ms the first frame adds 12. It
        // must not exceed the frame's length, or the step would be negative.
        clock_->advance((framesStepped_ * 1000 + 30) / 60 - before - withinFrameMs_);
        withinFrameMs_ = 0;
        source_.dispatch();
    }
}

std::string testOutputDir() {
    // A variable that is set but empty counts as unset.
    const char* dir = std::getenv("DORVEL_TEST_OUTPUT");
    std::filesystem::path path = dir && *dir ? dir : (std::filesystem::temp_directory_path() / "dorvel-test-output");
    std::filesystem::create_directories(path);
    return path.string();
}

std::string saveFrame(const platform::picture::Picture& frame, const std::string& name) {
    const std::string path = (std::filesystem::path(testOutputDir()) / (name + ".png")).string();
    frame.savePng(path);
    return path;
}

std::string failedFramesDir() {
    const std::filesystem::path path = std::filesystem::path(testOutputDir()) / "failures";
    std::filesystem::create_directories(path);
    return path.string();
}

std::string saveFailedFrame(const platform::picture::Picture& frame, const std::string& name) {
    // Called for its side effect: saveFrame creates only the output folder, not the one below it.
    failedFramesDir();
    return saveFrame(frame, "failures/" + name);
}

::testing::AssertionResult pixelNear(const platform::picture::Picture& frame, int x, int y,
                                     platform::picture::Rgba8 expected, int tolerance) {
    const platform::picture::Rgba8 got = frame.at(x, y);
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    // The tolerance is inclusive, and alpha is compared like the colours.
    if (near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b) && near(got.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", "
                                         << int(got.g) << ", " << int(got.b) << ", " << int(got.a) << "), expected ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ") within " << tolerance;
}

// Keeps a reference, so the picture must outlive this object: declare it after the frame.
SaveFrameOnFailure::SaveFrameOnFailure(const platform::picture::Picture& frame, std::string suffix)
    : frame_(frame), suffix_(std::move(suffix)) {}

SaveFrameOnFailure::~SaveFrameOnFailure() {
    if (!::testing::Test::HasFailure() || frame_.empty()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
    // Names of parameterised tests contain slashes, as in "Table/Purchases", which a path would
    // take for folders.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::string path = saveFailedFrame(frame_, name + suffix_);
    // Reached only in a test that has already failed, so it adds the path without changing the
    // outcome.
    ADD_FAILURE() << "the failing frame is saved as " << path;
}

}  // namespace testsupport
