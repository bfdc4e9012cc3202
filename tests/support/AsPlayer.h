#pragma once

// Runs part of a test as a player would run the game: in a child process that,
// when the tests run as root, first becomes the unprivileged user "nobody".
// Root writes wherever it likes, whatever a folder's permission bits say, so
// only this way does a read-only folder refuse the test's writes as it
// refuses a player's.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

constexpr uid_t NOBODY = 65534;
constexpr int COULD_NOT_BECOME_THE_PLAYER = 3;

// Makes the path the player's (when the tests run as root), so that the part
// run as the player can create and remove files there.
inline void GiveToPlayer(const std::filesystem::path& path) {
    if (::geteuid() == 0) (void)::chown(path.c_str(), NOBODY, NOBODY);
}

// Runs `part` as the player and fails the test when one of its expectations
// failed there (their messages are printed by the child).
inline void AsPlayer(const std::function<void()>& part) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "no child process";
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
            ::_exit(COULD_NOT_BECOME_THE_PLAYER);
        part();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the player's part ended abnormally";
    ASSERT_NE(WEXITSTATUS(status), COULD_NOT_BECOME_THE_PLAYER)
        << "this root cannot become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an expectation failed in the player's part (see above)";
}

} // namespace Testing
