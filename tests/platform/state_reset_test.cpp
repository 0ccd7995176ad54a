#include "platform/state_reset.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(StateReset, EveryRegisteredResetRunsInTheOrderOfRegistration) {
    static std::vector<int> ran;  // registrations last for the whole run
    const QStringList before = platform::registered_state_resets();
    EXPECT_TRUE(platform::register_state_reset("first", [] { ran.push_back(1); }));
    EXPECT_TRUE(platform::register_state_reset("second", [] { ran.push_back(2); }));
    EXPECT_EQ(platform::registered_state_resets(), before + QStringList({"first", "second"}));

    ran.clear();
    platform::reset_program_state();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
