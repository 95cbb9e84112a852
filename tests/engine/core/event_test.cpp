#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A subscriber with two methods of the same signature, so pairs differ by method as well as by instance.
struct Listener {
    Calls* calls;
    std::string name;
    void a(int v) { calls->push_back(name + ".a" + std::to_string(v)); }
    void b(int v) { calls->push_back(name + ".b" + std::to_string(v)); }
};

TEST(Event, AddAppendsEvenDuplicatesAndRemoveTakesTheLastEqualPair) {
    Calls calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    engine::Event<void(int)> e;
    e.add<&Listener::a>(&x);
    e.add<&Listener::a>(&y);
    e.add<&Listener::a>(&x);  // a duplicate is appended
    e.add<&Listener::b>(&y);
    e.raise(1);
    EXPECT_EQ(calls, (Calls{"x.a1", "y.a1", "x.a1", "y.b1"}));

    // Taking the last (x, a) leaves the first one ahead of y: x, y, y.b.
    e.remove<&Listener::a>(&x);
    calls.clear();
    e.raise(2);
    EXPECT_EQ(calls, (Calls{"x.a2", "y.a2", "y.b2"}));

    // Absent pairs change nothing: a known instance with another method, a method with another instance.
    e.remove<&Listener::b>(&x);
    Listener z{&calls, "z"};
    e.remove<&Listener::a>(&z);
    EXPECT_EQ(e.size(), 3u);

    e.remove<&Listener::a>(&x);
    e.remove<&Listener::a>(&x);  // twice, as disable then destroy do
    calls.clear();
    e.raise(3);
    EXPECT_EQ(calls, (Calls{"y.a3", "y.b3"}));
}

// One handler of the raise changes the list; the raise still calls the list it began with.
struct Mutator {
    engine::Event<void()>* e;
    Calls* calls;
    std::string name;
    Mutator* victim = nullptr;   // removed by this handler
    Mutator* newcomer = nullptr; // added by this handler
    bool removeSelf = false;
    void on() {
        calls->push_back(name);
        if (victim) e->remove<&Mutator::on>(victim);
        if (newcomer) e->add<&Mutator::on>(newcomer);
        if (removeSelf) e->remove<&Mutator::on>(this);
        victim = newcomer = nullptr;
        removeSelf = false;
    }
};

TEST(Event, ARaiseCallsTheListAsItStoodWhenItBegan) {
    engine::Event<void()> e;
    Calls calls;
    Mutator a{&e, &calls, "a"}, b{&e, &calls, "b"}, c{&e, &calls, "c"}, d{&e, &calls, "d"};
    e.add<&Mutator::on>(&a);
    e.add<&Mutator::on>(&b);
    e.add<&Mutator::on>(&c);
    a.victim = &c;     // removes a later handler
    a.newcomer = &d;   // adds one
    b.removeSelf = true;
    e.raise();
    EXPECT_EQ(calls, (Calls{"a", "b", "c"}));
    calls.clear();
    e.raise();
    EXPECT_EQ(calls, (Calls{"a", "d"}));

    // Many changes in one raise: the list is copied once and the later changes land on the copy.
    for (int i = 0; i < 40; ++i) a.newcomer = &b, e.raise();
    EXPECT_EQ(e.size(), 42u);
}

struct Nester {
    engine::Event<void(int)>* e;
    Calls* calls;
    std::string name;
    Nester* removeOnNested = nullptr;
    void on(int depth) {
        calls->push_back(name + std::to_string(depth));
        if (depth == 0) {
            if (removeOnNested) e->remove<&Nester::on>(removeOnNested);
            e->raise(1);
        }
    }
};

TEST(Event, NestedRaisesOfTheSameEventEachCallTheirOwnSnapshot) {
    engine::Event<void(int)> e;
    Calls calls;
    Nester a{&e, &calls, "a"}, b{&e, &calls, "b"};
    e.add<&Nester::on>(&a);
    e.add<&Nester::on>(&b);
    a.removeOnNested = &b;  // b leaves before the nested raise, after the outer one began
    e.raise(0);
    // The nested raises already miss b; the outer one still reaches it.
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b0", "a1"}));
    calls.clear();
    e.raise(1);
    EXPECT_EQ(calls, (Calls{"a1"}));
}

struct Source {
    int own;
    int calls = 0;
    int* serve() {
        ++calls;
        return &own;
    }
};

TEST(Event, AResultEventReturnsTheLastHandlersResultAndNullWhenEmpty) {
    engine::Event<int*()> e;
    EXPECT_EQ(e.raise(), nullptr);
    Source first{1}, second{2};
    e.add<&Source::serve>(&first);
    e.add<&Source::serve>(&second);
    int* got = e.raise();
    EXPECT_EQ(got, &second.own);
    EXPECT_EQ(first.calls, 1) << "the earlier handler still runs";
    e.remove<&Source::serve>(&second);
    EXPECT_EQ(e.raise(), &first.own);
    e.remove<&Source::serve>(&first);
    EXPECT_EQ(e.raise(), nullptr);
}

struct Clearer {
    engine::Event<void()>* e;
    int calls = 0;
    void on() {
        ++calls;
        e->clearForTests();
    }
};

TEST(Event, ClearingDuringARaiseFinishesThatRaise) {
    engine::Event<void()> e;
    Clearer a{&e}, b{&e};
    e.add<&Clearer::on>(&a);
    e.add<&Clearer::on>(&b);
    e.raise();
    e.raise();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(e.empty());
}

}  // namespace
