// A frame of the running game must not touch the heap.
#include "engine/render/mesh_renderer.h"
#include "game/core/delegate_script.h"
#include "game/core/update_script.h"
#include "game/player/held_weapon_script.h"
#include "helpers/heap_allocations.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using game::DelegateScript;

class BusyListener : public engine::Component {
public:
    long frames = 0, steps = 0;
    void UpdateFunction() { ++frames; }
    void FixedUpdateFunction() { ++steps; }

protected:
    void onEnable() override {
        DelegateScript::updatefunction.add<&BusyListener::UpdateFunction>(this);
        DelegateScript::fixedupdatefunction.add<&BusyListener::FixedUpdateFunction>(this);
    }
    void onDisable() override {
        DelegateScript::updatefunction.remove<&BusyListener::UpdateFunction>(this);
        DelegateScript::fixedupdatefunction.remove<&BusyListener::FixedUpdateFunction>(this);
    }
};

engine::Routine everyFrame(long& n) {
    for (;;) {
        co_await engine::nextFrame();
        ++n;
    }
}

TEST(FrameAllocation, AFrameOfAThousandSubscribedComponentsAllocatesNothing) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    const long probe = acre_test::heapAllocations();
    void* volatile p = std::malloc(16);
    std::free(p);
    int* volatile q = new int(1);
    delete q;
    ASSERT_GE(acre_test::heapAllocations() - probe, 2) << "the counter must see malloc and operator new";

    acre_test::TestWorld w;
    std::vector<BusyListener*> listeners;
    long routineTicks = 0;
    w.load([&](engine::Scene& s) {
        s.createObject("driver").addComponent<game::UpdateScript>();
        for (int i = 0; i < 1000; ++i)
            listeners.push_back(&s.createObject("l" + std::to_string(i)).addComponent<BusyListener>());
    });
    for (int i = 0; i < 100; ++i) listeners[static_cast<std::size_t>(i)]->startRoutine(everyFrame(routineTicks));
    w.frame();  // warm-up: starts run, lists settle

    const long before = acre_test::heapAllocations();
    w.run(600);
    const long allocated = acre_test::heapAllocations() - before;

    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(listeners.front()->frames, 601);
    EXPECT_EQ(listeners.back()->steps, 500);  // 601 frames of 1/60 s hold 500.8 steps of 0.02 s
    EXPECT_EQ(routineTicks, 100 * 601);
}

TEST(FrameAllocation, AWeaponHeldFrameAfterFrameAllocatesNothing) {
    if (!acre_test::heapAllocationsCounted()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // Longer than any short-string buffer, so a copy per frame would reach the heap.
    const std::string kModel = "a_weapon_model_with_a_long_mesh_name";
    acre_test::TestWorld w;
    engine::MeshRenderer* body = nullptr;
    w.load([&](engine::Scene& s) {
        s.createObject("driver").addComponent<game::UpdateScript>();
        auto& player = s.createObject("Player");
        body = &player.addComponent<engine::MeshRenderer>();
        auto& holder = s.createObject("Weapons", &player);
        holder.localScale = glm::vec3(1.0f);
        auto& model = s.createObject("Model", &holder).addComponent<engine::MeshRenderer>();
        model.mesh = kModel;
        model.setEnabled(false);
        auto& hand = player.addComponent<game::HeldWeaponScript>();
        hand.CharacterMesh = body;
        hand.WeaponMainObject = &holder;
    });
    w.frame();
    ASSERT_EQ(body->held, kModel);

    const long before = acre_test::heapAllocations();
    w.run(120);
    EXPECT_EQ(acre_test::heapAllocations() - before, 0);
    EXPECT_EQ(body->held, kModel);
}

}  // namespace
