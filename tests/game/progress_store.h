#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/settings.h"

// The game's settings store opened on a file of the test's own (tests run as
// parallel processes), closed and deleted afterwards.
class ProgressStore {
public:
    struct InMemory {};

    // A throw-away store without a file, for tests that write much and never reopen.
    explicit ProgressStore(InMemory) { EXPECT_TRUE(engine::Settings::instance().openInMemory()); }

    ProgressStore() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() /
                  ("glimmora-progress-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(folder_);
        reopen();
    }
    ~ProgressStore() {
        engine::Settings::instance().close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    std::string path() const { return (folder_ / "settings.db").string(); }
    // What the next run of the game sees: the file read afresh.
    void reopen() {
        engine::Settings::instance().close();
        EXPECT_TRUE(engine::Settings::instance().open(path()));
    }

    // A first install: no file at all.
    void wipe() {
        engine::Settings::instance().close();
        std::filesystem::remove_all(folder_);
        reopen();
    }

private:
    std::filesystem::path folder_;
};
