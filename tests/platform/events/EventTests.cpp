/*
 * Pins down what an Event promises its listeners: calls in subscription order, removal by token or
 * by owner, and well-defined results when listeners change the list during a Raise. The listeners
 * append to a shared vector of strings or bump a counter, so one comparison shows both who was
 * called and in what order. Most of the cases change the event from inside a callback, where a
 * plain loop over the list would go wrong.
 */
#include "platform/events/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Event;
using Heard = std::vector<std::string>;

TEST(Events, EveryListenerHearsEachRaiseInSubscriptionOrder) {
    Event<int, const std::string&> killed;
    Heard heard;
    killed.Subscribe(
        [&](int score, const std::string& who) { heard.push_back("a" + std::to_string(score) + who); });
    killed.Subscribe(
        [&](int score, const std::string& who) { heard.push_back("b" + std::to_string(score) + who); });
    EXPECT_TRUE(killed.HasListeners());
    killed.Raise(5, "grunt");
    killed.Raise(7, "blue");
    EXPECT_EQ(heard, (Heard{"a5grunt", "b5grunt", "a7blue", "b7blue"}));
}

TEST(Events, UnsubscribingByTokenOrByOwnerRemovesOnlyThoseListeners) {
    Event<> flash;
    Heard heard;
    // Only the addresses matter: they serve as owner keys, and the values are not read.
    int managerTag = 0, cameraTag = 0;
    const auto a = flash.Subscribe([&] { heard.push_back("a"); }, &managerTag);
    flash.Subscribe([&] { heard.push_back("b"); }, &managerTag);
    flash.Subscribe([&] { heard.push_back("c"); }, &cameraTag);
    flash.Subscribe([&] { heard.push_back("d"); });

    flash.Unsubscribe(a);
    flash.Unsubscribe(a); // twice is harmless
    flash.Raise();
    EXPECT_EQ(heard, (Heard{"b", "c", "d"}));

    heard.clear();
    flash.UnsubscribeAll(&managerTag);
    flash.Raise();
    EXPECT_EQ(heard, (Heard{"c", "d"}));

    flash.UnsubscribeAll(&cameraTag);
    heard.clear();
    flash.Raise();
    EXPECT_EQ(heard, (Heard{"d"}));

    flash.UnsubscribeAll(nullptr); // the owner-less listener stays
    heard.clear();
    flash.Raise();
    EXPECT_EQ(heard, (Heard{"d"}));
}

TEST(Events, UnsubscribingDuringARaiseTakesEffectAtOnce) {
    // The listeners are numbered 0 to 2, and listener 0 does the removing. The lists first and
    // second hold what is heard in the first and the second Raise.
    struct Case {
        const char* name;
        int unsubscribed; // which listener the first one removes (0: itself)
        Heard first, second;
    };
    // Removing itself does not cost listeners 1 and 2 their turn in that same Raise. Removing
    // listener 2 silences it at once, as its turn had not come yet.
    const Case cases[] = {
        {"itself", 0, {"0", "1", "2"}, {"1", "2"}},
        {"a later listener", 2, {"0", "1"}, {"0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Heard heard;
        // Captured by reference, because the tokens are filled in after the first lambda is made
        // and read only when Raise runs.
        Event<>::Token tokens[3] = {};
        tokens[0] = event.Subscribe([&] {
            heard.push_back("0");
            event.Unsubscribe(tokens[c.unsubscribed]);
        });
        tokens[1] = event.Subscribe([&] { heard.push_back("1"); });
        tokens[2] = event.Subscribe([&] { heard.push_back("2"); });
        event.Raise();
        EXPECT_EQ(heard, c.first);
        heard.clear();
        event.Raise();
        EXPECT_EQ(heard, c.second);
    }
}

// The removed listener has already had its turn, so the first Raise gives first, second. The next
// gives second alone, and its repeated Unsubscribe has no effect.
TEST(Events, ListenerRemovingAnEarlierOneDuringARaise) {
    Event<> event;
    Heard heard;
    const auto first = event.Subscribe([&] { heard.push_back("first"); });
    event.Subscribe([&] {
        heard.push_back("second");
        event.Unsubscribe(first);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(heard, (Heard{"first", "second", "second"}));
}

TEST(Events, ListenerAddedDuringARaiseIsFirstCalledOnTheNextOne) {
    Event<int> event;
    Heard heard;
    bool added = false;
    event.Subscribe([&](int n) {
        heard.push_back("old" + std::to_string(n));
        // Keeps the test to one extra listener, as the second Raise would otherwise subscribe
        // another.
        if (added) return;
        added = true;
        event.Subscribe([&](int m) { heard.push_back("new" + std::to_string(m)); });
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(heard, (Heard{"old1", "old2", "new2"}));
}

TEST(Events, ListenerAddedAndRemovedDuringTheSameRaiseIsNeverCalled) {
    Event<> event;
    Heard heard;
    event.Subscribe([&] {
        const auto token = event.Subscribe([&] { heard.push_back("late"); });
        event.Unsubscribe(token);
    });
    event.Raise();
    event.Raise();
    EXPECT_TRUE(heard.empty());
}

// Raise(0) calls the outer listener, whose nested Raise(1) reaches both listeners while the victim
// is still subscribed. The victim is removed only after that, so when the outer Raise gets to it
// there is no victim0.
TEST(Events, NestedRaiseWithRemovalInsideIt) {
    Event<int> event;
    Heard heard;
    Event<int>::Token victim = 0;
    event.Subscribe([&](int depth) {
        heard.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            event.Raise(1);
            event.Unsubscribe(victim);
        }
    });
    victim = event.Subscribe([&](int depth) { heard.push_back("victim" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(heard, (Heard{"outer0", "outer1", "victim1"}));
    EXPECT_TRUE(event.HasListeners());
}

// The first listener removes both while it is running. The second is then skipped in the same
// Raise, and the next Raise finds nobody, which leaves calls at 1.
TEST(Events, ListenerMayRemoveEveryoneIncludingItself) {
    Event<> event;
    int owner = 0;
    int calls = 0;
    event.Subscribe(
        [&] {
            ++calls;
            event.UnsubscribeAll(&owner);
        },
        &owner);
    event.Subscribe([&] { ++calls; }, &owner);
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

} // namespace
