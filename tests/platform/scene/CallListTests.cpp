#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Listed : Engine::Component {};

// A component that throws ends the pass it is in, and the list goes on as
// after any finished pass: the holes of removals close before the next one.
TEST(CallList, APassACallThrowsOutOfEndsAsAnyOther) {
    Engine::CallList list(0);
    Listed first, throwing, last;
    for (Listed* c : {&first, &throwing, &last}) list.Add(c);
    EXPECT_THROW(list.ForEach([&](Engine::Component& c) {
        if (&c == &throwing) throw std::runtime_error("broken component");
    }),
                 std::runtime_error);

    list.Remove(&first);
    int calls = 0;
    list.ForEach([&](Engine::Component&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.Count(), 2u) << "the hole was never closed";
}

} // namespace
