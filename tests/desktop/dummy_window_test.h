#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "desktop/desktop_options.h"

namespace desktoptest {

// The real desktop game on SDL's dummy video driver, its software renderer and
// its dummy audio driver, so it runs without a display or a GPU driver; each
// test gets a fresh folder of its own, as CTest runs them side by side.
class DummyWindowTest : public ::testing::Test {
protected:
    explicit DummyWindowTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id too: other checkouts' suites may run the same test at the same time.
        folder_ = std::filesystem::temp_directory_path() /
                  (folderPrefix_ + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    desktop::DesktopOptions options_;

private:
    const std::string folderPrefix_;
};

}  // namespace desktoptest
