/*
 * Checks that copying an object tree gives a tree of its own: references to things within the
 * template lead to their counterparts in the copy, and references to anything else are kept. The
 * fixture loads a scene with a template, its inactive child and an object outside, joined by
 * references in both directions. Holder's calls list then shows which hooks ran on a copy.
 */
#include "content_test_classes.h"

#include "engine/content/template_copy.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <gtest/gtest.h>

namespace {

using content_test::Holder;
using content_test::Slot;

class TemplateCopy : public ::testing::Test {
protected:
    TemplateCopy() {
        content_test::registerTestClasses();
        runtime.registerScene("S", [this](engine::Scene& s) {
            outside = &s.createObject("Outside");
            tmpl = &s.createObject("Tree");
            tmpl->tag = "Resources";
            tmpl->localScale = glm::vec3(2);
            auto& top = s.createObject("Top", tmpl);
            top.setActive(false);
            auto& root = tmpl->addComponent<Holder>();
            auto& child = top.addComponent<Holder>();
            root.Amount = 5;
            root.target = &top;          // inside
            root.partner = &child;       // inside
            root.Slots = {Slot{1, &top}, Slot{2, outside}};
            child.target = outside;      // outside
            child.partner = &root;       // inside, upwards
            child.setEnabled(false);
        });
        // Loading runs the builder above, which sets tmpl and outside; the tests need both.
        runtime.loadSceneNow("S");
    }
    engine::Runtime runtime;
    engine::SceneObject* tmpl = nullptr;
    engine::SceneObject* outside = nullptr;
};

TEST_F(TemplateCopy, ReferencesInsideThePointIntoTheCopyOthersStay) {
    auto& copy = engine::copyTemplate(*tmpl, glm::vec3(4, 0, 1), glm::quat(1, 0, 0, 0), outside);
    ASSERT_EQ(copy.childCount(), 1u);
    auto& top = *copy.child(0);
    auto* root = copy.getComponent<Holder>();
    auto* child = top.getComponent<Holder>();
    ASSERT_TRUE(root && child);
    EXPECT_NE(root, tmpl->getComponent<Holder>());
    EXPECT_EQ(root->Amount, 5);
    EXPECT_EQ(root->target, &top);
    EXPECT_EQ(root->partner, child);
    ASSERT_EQ(root->Slots.size(), 2u);
    // References in a list of structs follow the same rule as plain fields: slot 0 moves to the
    // copied Top, slot 1 keeps outside.
    EXPECT_EQ(root->Slots[0].point, &top);
    EXPECT_EQ(root->Slots[1].point, outside);
    EXPECT_EQ(child->target, outside);
    // Root and child point at each other, so whichever is copied first refers to one that has no
    // copy yet.
    EXPECT_EQ(child->partner, root);
    EXPECT_FALSE(child->enabled());
    EXPECT_FALSE(top.activeSelf());
    EXPECT_EQ(copy.tag, "Resources");
    EXPECT_EQ(copy.localScale, glm::vec3(2));
    EXPECT_EQ(copy.parent(), outside);
    EXPECT_EQ(copy.position(), glm::vec3(4, 0, 1));
    // The template is untouched.
    EXPECT_EQ(tmpl->getComponent<Holder>()->target, tmpl->child(0));
}

TEST_F(TemplateCopy, LifecycleRunsOnceWithFieldsSetAndTheActiveFlagIsTheTemplates) {
    auto& copy = engine::copyTemplate(*tmpl);
    auto* root = copy.getComponent<Holder>();
    // "create 5" rather than "create 0", the default, shows that Amount was set before onCreate
    // ran.
    EXPECT_EQ(root->calls, (std::vector<std::string>{"create 5", "enable"}));
    EXPECT_TRUE(copy.child(0)->getComponent<Holder>()->calls.empty());  // its object is off

    tmpl->setActive(false);
    auto& dormant = engine::copyTemplate(*tmpl);
    EXPECT_FALSE(dormant.activeSelf());
    EXPECT_TRUE(dormant.getComponent<Holder>()->calls.empty());
    dormant.setActive(true);
    EXPECT_EQ(dormant.getComponent<Holder>()->calls, (std::vector<std::string>{"create 5", "enable"}));
}

TEST_F(TemplateCopy, ACopyPlacedInsideItsTemplateIsCopiedOnce) {
    auto& copy = engine::copyTemplate(*tmpl, tmpl);
    // The two children are Top and the new copy. The copy itself has just Top, so it was not taken
    // for part of the tree being copied.
    EXPECT_EQ(tmpl->childCount(), 2u);
    EXPECT_EQ(copy.childCount(), 1u);
}

}  // namespace
