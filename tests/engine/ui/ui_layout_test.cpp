/*
 * Checks where UI rectangles land on the screen, in which order they are drawn, and how panels
 * tied to points in the world are shifted or hidden. The tests build a small object tree in a real
 * scene, run a layout pass over it with a given screen, and read the result back by object or as
 * the drawn list. The table-driven part compares pixel rectangles, whose y grows downwards, with
 * placements written in units whose y grows upwards. The later tests share a fixture with a main
 * camera, because a panel's place starts from its target's projection.
 */
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/world_panel.h"
#include "engine/input/joystick.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/panel_obstacle.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::ScreenRect;
using engine::SceneObject;

// One row of the placement table. `min` and `max` are the expected corners in pixels from the top
// left, while the rectangles made by `build` are written with y up.
struct LayoutCase {
    std::string name;
    int width = 720, height = 1280;
    // The negative `safeMax.x` is the marker the test looks at, so a row that wants a safe area
    // has to give both corners.
    glm::vec2 safeMin{0.0f}, safeMax{-1.0f};  // negative: the whole screen
    // Builds the UI and returns the object whose pixel rectangle is checked.
    std::function<SceneObject&(engine::Scene&)> build;
    glm::vec2 min, max;
};
// GoogleTest finds this by argument lookup and uses it to show the parameter; without it a failing
// case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Anchors are fractions of the parent, or of the root area when `parent` is null, with (0, 0) at
// the lower left. `size` is added to the span between the anchors, so it is the plain size when
// both anchors coincide and a margin when they differ. The object belongs to the scene, and the
// returned reference holds until the scene destroys it.
SceneObject& rect(engine::Scene& s, SceneObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                  glm::vec2 pos, glm::vec2 size) {
    SceneObject& o = s.createObject("r", parent);
    auto& r = o.addComponent<ScreenRect>();
    r.anchorMin = aMin;
    r.anchorMax = aMax;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// With the anchors on opposite corners and nothing added to the size, the rectangle equals its
// parent's.
SceneObject& stretched(engine::Scene& s, SceneObject* parent = nullptr) {
    return rect(s, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

class UiLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutTable, PlacesTheRectangleInScreenPixels) {
    const LayoutCase& c = GetParam();
    engine::Runtime runtime;
    // Declared after the runtime it refers to, so it is destroyed first.
    engine::Scene scene(runtime, "ui");
    engine::Screen screen;
    screen.resize(c.width, c.height);
    // Rows without a safe area keep whatever `resize` left in the screen.
    if (c.safeMax.x >= 0.0f) {
        screen.safeMin = c.safeMin;
        screen.safeMax = c.safeMax;
    }
    // The tree is built before the scene is activated, and the layout is computed after that, so
    // the pass sees live components.
    SceneObject& target = c.build(scene);
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    const engine::UiNode* node = layout.find(target);
    // Ends the test here when the object was not laid out, since the lines below read through the
    // pointer.
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->pixelMin().x, c.min.x, 0.01f);
    EXPECT_NEAR(node->pixelMin().y, c.min.y, 0.01f);
    EXPECT_NEAR(node->pixelMax().x, c.max.x, 0.01f);
    EXPECT_NEAR(node->pixelMax().y, c.max.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayoutTable,
    ::testing::Values(
        LayoutCase{"StretchFillsScreen", 720, 1280, {}, {-1, -1}, [](engine::Scene& s) -> SceneObject& { return stretched(s); },
                   {0, 0}, {720, 1280}},
        LayoutCase{"StretchWithMargins", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // A size of -40 x -100 on a full stretch leaves 680 x 1180, and the centred
                       // pivot shares the margin out: 20 on the left and right, 50 at the top and
                       // bottom.
                       return rect(s, nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100});
                   },
                   {20, 50}, {700, 1230}},
        LayoutCase{"TopLeftCornerIsYUp", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The y of -30 moves down from the top edge, which gives pixel row 30. The
                       // pivot is the rectangle's own top left, so it extends from there to 20 +
                       // 200 and 30 + 100.
                       return rect(s, nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
                   },
                   {20, 30}, {220, 130}},
        LayoutCase{"BottomRightCorner", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The pivot, the lower right corner, lies 10 in from the right and 10 up
                       // from the bottom, at pixel (710, 1270). The rectangle extends left and up
                       // from it.
                       return rect(s, nullptr, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});
                   },
                   {610, 1220}, {710, 1270}},
        LayoutCase{"PivotAtLowerLeft", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The lower left corner sits on the screen's centre (360, 640), and the
                       // rectangle grows right and up, so its pixel rows run from 540 to 640.
                       return rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100});
                   },
                   {360, 540}, {460, 640}},
        LayoutCase{"NestedInsideParent", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The parent covers 160..560 x 440..840. The child's anchors span its left
                       // half at full height, which ends at 160 + 200 = 360.
                       SceneObject& parent = rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
                       return rect(s, &parent, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
                   },
                   {160, 440}, {360, 840}},
        LayoutCase{"NestedCornerOfMovedParent", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The parent's lower left is 100 across and 200 up, so it covers 100..400 x
                       // 780..1080 in pixels. The child's top right corner lies 10 inside the
                       // parent's, at (390, 790).
                       SceneObject& parent = rect(s, nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300});
                       return rect(s, &parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
                   },
                   {340, 790}, {390, 840}},
        LayoutCase{"SafeAreaInsetsTheRoot", 720, 1280, {0, 80}, {720, 1240},
                   [](engine::Scene& s) -> SceneObject& { return stretched(s); }, {0, 80}, {720, 1240}},
        LayoutCase{"SafeAreaIgnoredWhenAsked", 720, 1280, {0, 80}, {720, 1240},
                   [](engine::Scene& s) -> SceneObject& {
                       SceneObject& o = stretched(s);
                       // With this off, the root rectangle stretches over the whole screen
                       // although the screen has a safe area.
                       o.getComponent<ScreenRect>()->fitSafeArea = false;
                       return o;
                   },
                   {0, 0}, {720, 1280}},
        LayoutCase{"SafeAreaTopCorner", 720, 1280, {30, 80}, {720, 1280},
                   [](engine::Scene& s) -> SceneObject& {
                       // The corner moves to the safe area's (30, 80), but 100 units still make
                       // 100 pixels: the scale comes from the full screen. Taken from the safe
                       // width it would be 690 / 720, and the rectangle would come out about 96
                       // wide.
                       return rect(s, nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
                   },
                   {30, 80}, {130, 180}},
        LayoutCase{"LargerPhoneScalesUp", 1080, 1920, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The same rectangle as in the top left case, on a screen 1.5 times as
                       // large both ways: offset, margin and size all grow by 1.5, so 20 becomes
                       // 30 and 200 becomes 300.
                       return rect(s, nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
                   },
                   {30, 45}, {330, 195}},
        LayoutCase{"SquarerScreenFitsTheWholeReference", 768, 1024, {}, {-1, -1},  // 0.8 pixels a unit, not 1.07
                   [](engine::Scene& s) -> SceneObject& {
                       // The scale is the smaller of 768 / 720 and 1024 / 1280, that is 0.8, so
                       // 200 x 100 units take 160 x 80 pixels.
                       return rect(s, nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
                   },
                   {16, 24}, {176, 104}},
        LayoutCase{"LandscapePlacementOnALandscapeScreen", 1280, 720, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // The base placement is a small centred square. If the landscape one were
                       // not applied, the result would be 10 x 10 in the middle instead of 300 x
                       // 50 near the top left.
                       SceneObject& o = rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
                       auto& l = o.addComponent<engine::LandscapeRect>();
                       l.anchorMin = l.anchorMax = l.pivot = {0, 1};
                       l.anchoredPosition = {16, -16};
                       l.sizeDelta = {300, 50};
                       return o;
                   },
                   {16, 16}, {316, 66}},
        LayoutCase{"PortraitIgnoresTheLandscapePlacement", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       SceneObject& o = rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
                       // Portrait keeps the 10 x 10 of the base placement, centred on (360, 640).
                       o.addComponent<engine::LandscapeRect>().sizeDelta = {300, 50};
                       return o;
                   },
                   {355, 635}, {365, 645}},
        LayoutCase{"LandscapeMatchesShorterSide", 1280, 720, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       // On a 1280 x 720 screen a unit is still one pixel. Fitting the upright 720
                       // x 1280 reference instead would give 720 / 1280 = 0.5625 and a square of
                       // about 56.
                       return rect(s, nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
                   },
                   {1180, 0}, {1280, 100}},
        LayoutCase{"ScaleCarriesToChildren", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       SceneObject& parent = rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
                       // The scale works about the parent's pivot, its centre, and multiplies the
                       // child's size as well: 10 units are shown as 20 pixels.
                       parent.localScale = {2, 2, 1};
                       return rect(s, &parent, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
                   },
                   {260, 720}, {280, 740}},  // parent shown 200x200 from (260, 540); child at its lower-left
        LayoutCase{"LocalPositionOffsetsThePivot", 720, 1280, {}, {-1, -1},
                   [](engine::Scene& s) -> SceneObject& {
                       SceneObject& o = rect(s, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 100});
                       // Adds to the anchored position, with y up: the pivot ends at (360 + 10,
                       // 640 - 50) = (370, 590), with the 100 x 100 square round it.
                       o.localPosition = {0, 50, 0};
                       return o;
                   },
                   {320, 540}, {420, 640}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Children follow their parent and siblings follow their order of creation. An inactive object
// takes its whole subtree out, while an object without a rectangle is not listed itself but still
// passes the walk on to its children.
TEST(UiLayout, DrawOrderIsDepthFirstAndSkipsInactiveSubtrees) {
    engine::Runtime runtime;
    engine::Scene scene(runtime, "ui");
    engine::Screen screen;
    SceneObject& a = stretched(scene);
    a.name = "a";
    SceneObject& a1 = stretched(scene, &a);
    a1.name = "a1";
    SceneObject& hidden = stretched(scene, &a);
    hidden.name = "hidden";
    stretched(scene, &hidden).name = "underHidden";
    hidden.setActive(false);
    SceneObject& plain = scene.createObject("plain", &a);  // no rectangle: starts a new tree
    stretched(scene, &plain).name = "underPlain";
    // Made last at the root, so it is listed after everything below `a`, including the rectangle
    // under the plain object.
    stretched(scene).name = "b";

    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    std::string order;
    for (const auto& n : layout.nodes()) order += n.object->name + " ";
    EXPECT_EQ(order, "a a1 underPlain b ");
}

// The panel itself stays active throughout; it is the target's state that decides whether it is
// laid out.
TEST(UiLayout, AWorldPanelGoesWithTheObjectItFollows) {
    engine::Runtime runtime;
    engine::Scene scene(runtime, "ui");
    engine::Screen screen;
    SceneObject& cam = scene.createObject("cam");
    cam.localPosition = {0, 2, -10};
    // The panel is placed through the main camera, so the scene needs one.
    cam.addComponent<engine::Camera>().isMain = true;
    SceneObject& plot = scene.createObject("plot");
    SceneObject& panel = scene.createObject("panel");
    panel.addComponent<ScreenRect>().place({0.5f, 0.5f}, {100.0f, 50.0f});
    panel.addComponent<engine::WorldPanel>().target = &plot;

    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    EXPECT_NE(layout.find(panel), nullptr);
    plot.setActive(false);
    // The same layout object is computed again: a pass replaces the earlier result, and the
    // panel's old node is gone.
    layout.compute(scene, screen);
    EXPECT_EQ(layout.find(panel), nullptr);
}

TEST(UiLayout, ElementsJoinAndLeaveTheDrawnListAsTheyComeAndGoInTreeOrder) {
    engine::Runtime runtime;
    engine::Scene scene(runtime, "ui");
    // Activated while still empty, unlike in the other tests, so that everything below is added to
    // a scene already running.
    scene.activate();
    engine::Screen screen;
    // Uses a fresh layout for each call, so nothing can be left over from an earlier pass, and
    // whatever the string shows comes from the scene's present state. An element with a live label
    // is marked with "+label".
    auto drawn = [&] {
        engine::UiLayout layout;
        layout.compute(scene, screen);
        std::string order;
        for (const auto& n : layout.nodes()) order += n.object->name + (n.label ? "+label " : " ");
        return order;
    };
    SceneObject& a = stretched(scene);
    a.name = "a";
    SceneObject& b = stretched(scene);
    b.name = "b";
    SceneObject& a1 = stretched(scene, &a);  // made after b, drawn before it
    a1.name = "a1";
    EXPECT_EQ(drawn(), "a a1 b ");

    // Switching off the component, not the object, is enough to leave the list; switching it on
    // again restores the place in tree order rather than appending at the end.
    a1.getComponent<ScreenRect>()->setEnabled(false);
    EXPECT_EQ(drawn(), "a b ");
    a1.getComponent<ScreenRect>()->setEnabled(true);
    EXPECT_EQ(drawn(), "a a1 b ");

    a.setActive(false);
    EXPECT_EQ(drawn(), "b ");
    a.setActive(true);
    EXPECT_EQ(drawn(), "a a1 b ");

    auto& label = b.addComponent<engine::TextLabel>();
    EXPECT_EQ(drawn(), "a a1 b+label ");
    // A disabled label leaves the node in place and just clears its label.
    label.setEnabled(false);
    EXPECT_EQ(drawn(), "a a1 b ");
    label.setEnabled(true);

    // Moving a plain object carries its UI along to its new place in the tree.
    SceneObject& holder = scene.createObject("holder", &b);
    stretched(scene, &holder).name = "held";
    EXPECT_EQ(drawn(), "a a1 b+label held ");
    // The new parent takes the object as its last child, so `held` comes after `a1`.
    holder.setParent(&a);
    EXPECT_EQ(drawn(), "a a1 held b+label ");
    a1.setParent(&b);
    EXPECT_EQ(drawn(), "a held b+label a1 ");

    // Destruction waits for `finishFrame`, and takes along `a1`, which is by now a child of `b`.
    scene.destroy(b);
    EXPECT_EQ(drawn(), "a held b+label a1 ");  // until the end of the frame
    scene.finishFrame();
    EXPECT_EQ(drawn(), "a held ");
    // Destroys just the rectangle component. The object lives on as a plain one, so `held` below
    // it is still drawn.
    scene.destroy(*a.getComponent<ScreenRect>());
    scene.finishFrame();
    EXPECT_EQ(drawn(), "held ");
}

// World panels kept on the screen: each case puts a 100 x 50 panel's centre at a pixel and says
// where it ends up (or that it is hidden).
struct KeptPanel : ::testing::Test {
    engine::Runtime runtime;
    engine::Scene scene{runtime, "ui"};
    engine::Screen& screen = runtime.services().emplace<engine::Screen>();
    engine::Camera* camera = nullptr;

    KeptPanel() {
        SceneObject& cam = scene.createObject("cam");
        cam.localPosition = {0, 2, -10};
        camera = &cam.addComponent<engine::Camera>();
        camera->isMain = true;
    }
    // A panel over `target` (made at `at`), moved on the screen so that its centre lies on `pixel`.
    SceneObject& panel(glm::vec2 pixel, glm::vec3 at = {0, 0, 0}) {
        SceneObject& target = scene.createObject("target");
        target.localPosition = at;
        SceneObject& o = scene.createObject("panel");
        auto& r = o.addComponent<ScreenRect>();
        r.place({0.5f, 0.5f}, {100.0f, 50.0f});
        o.addComponent<engine::WorldPanel>().target = &target;
        o.addComponent<engine::IconImage>();
        const glm::vec3 p = camera->worldToScreenPoint(at, screen.size());
        r.anchoredPosition = {pixel.x - p.x, p.y - pixel.y};  // at 720 x 1280 a unit is a pixel
        return o;
    }
    // Gives (-1, -1) for a panel that was not laid out, a value none of the expected centres has.
    glm::vec2 centre(const engine::UiLayout& layout, const SceneObject& o) {
        const engine::UiNode* n = layout.find(o);
        return n ? (n->pixelMin() + n->pixelMax()) * 0.5f : glm::vec2(-1.0f);
    }
};

TEST_F(KeptPanel, MovesTheShortestWayIntoTheSafeAreaAndOffTheHudAndTheJoystick) {
    screen.safeMin = {10, 0};
    SceneObject& hud = rect(scene, nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});  // pixels 10..210 x 0..100
    hud.getComponent<ScreenRect>()->keepClear = true;
    hud.addComponent<engine::IconImage>();
    // A column that asks for more room below it.
    SceneObject& column = rect(scene, nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100});  // 520..720 x 0..100
    column.getComponent<ScreenRect>()->keepClear = true;
    column.getComponent<ScreenRect>()->keepClearBelow = 20.0f;
    column.addComponent<engine::IconImage>();
    scene.createObject("stick").addComponent<engine::Joystick>();  // 134.4 round (365, 1024)
    // Half the panel is 50 wide, so it would start at pixel -30. It has to start at 10 + 4, which
    // puts its centre at 64.
    SceneObject& edge = panel({20, 640});
    // Clearing the HUD downwards takes the centre to 100 + 4 + 25 = 129, a move of 69; going right
    // it would have to reach 210 + 4 + 50 = 264, a move of 164.
    SceneObject& underHud = panel({100, 60});
    SceneObject& underColumn = panel({640, 110});
    // Going up takes 139.4 pixels, against 187.4 down, 183.4 left and 193.4 right.
    SceneObject& onStick = panel({360, 1000});
    SceneObject& free = panel({500, 400});
    SceneObject& unkept = panel({20, 400});
    // Without this flag the panel stays where it was put, even though its left part is cut off by
    // the screen's edge.
    unkept.getComponent<engine::WorldPanel>()->keepOnScreen = false;
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    // A gap of 4 pixels each time.
    EXPECT_EQ(centre(layout, edge), glm::vec2(64, 640));
    EXPECT_EQ(centre(layout, underHud), glm::vec2(100, 129)) << "down, the shorter way off the HUD";
    EXPECT_EQ(centre(layout, underColumn), glm::vec2(640, 100 + 4 + 20 + 25)) << "the column's room below it kept";
    EXPECT_NEAR(centre(layout, onStick).y, 1024 - 134.4f - 4 - 25, 1e-3f) << "up off the joystick";
    EXPECT_EQ(centre(layout, free), glm::vec2(500, 400));
    EXPECT_EQ(centre(layout, unkept), glm::vec2(20, 400));
}

TEST_F(KeptPanel, TheNearerKeepsItsPlaceTheFartherMovesAsideAndOneOffTheScreenHides) {
    SceneObject& near = panel({360, 500});
    // The camera is at z = -10, so this target is 20 ahead and the other 10. The nearer panel is
    // settled first, and this one has to make way.
    SceneObject& far = panel({380, 510}, {0, 0, 10});
    // Placed on the same pixel and at the same depth as `near`, but its target projects far
    // outside the screen. Being hidden, it must not push `near` away either.
    SceneObject& off = panel({360, 500}, {100, 0, 0});
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    EXPECT_EQ(centre(layout, near), glm::vec2(360, 500));
    const glm::vec2 f = centre(layout, far);
    // Two 100 x 50 panels with a gap of 4 are apart once their centres differ by 104 across or 54
    // down; either is enough.
    EXPECT_TRUE(std::abs(f.x - 360) >= 104 || std::abs(f.y - 500) >= 54) << f.x << ", " << f.y;
    EXPECT_EQ(layout.find(off), nullptr) << "its point lies off the screen";
}

// A body in the world (a character) is kept clear like the HUD, except by the panels over it; a
// panel that would have to go far to keep clear, when it says how far it may, hides instead.
TEST_F(KeptPanel, KeepsOffABodyInTheWorldButNotItsOwnAndHidesWhenItWouldGoTooFar) {
    SceneObject& body = scene.createObject("body");
    auto& obstacle = body.addComponent<engine::PanelObstacle>();
    obstacle.center = {0, 1, 0};
    obstacle.size = {1, 2, 1};
    glm::vec2 min, max;
    // The body's box on the screen is measured first, because the panels below are placed relative
    // to its middle.
    ASSERT_TRUE(obstacle.screenBox(*camera, screen, min, max));
    const glm::vec2 middle = (min + max) * 0.5f;

    SceneObject& over = panel(middle);
    SceneObject& own = panel(middle);
    // Follows the body instead of the target `panel` made for it. Both stand at the origin, so the
    // offset worked out there still leads to `middle`.
    own.getComponent<engine::WorldPanel>()->target = &body;
    SceneObject& tethered = panel(middle + glm::vec2(300, 0));
    // A limit on the move does not hide a panel that has no need to move.
    tethered.getComponent<engine::WorldPanel>()->maxMove = 30.0f;
    SceneObject& far = panel(middle + glm::vec2(0, 400), {0, 0, 10});  // farther, over the rest
    far.getComponent<engine::WorldPanel>()->maxMove = 30.0f;
    // Overlaps `far` and is nearer, so it keeps its place. `far` would have to go at least 54 - 10
    // = 44 up or 104 - 10 = 94 sideways, both beyond its limit of 30.
    SceneObject& near = panel(middle + glm::vec2(10, 410));
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    const glm::vec2 c = centre(layout, over);
    // Past the body on one side is enough, whichever the layout picks: the panel's edge must be 4
    // or more beyond the box.
    EXPECT_TRUE(c.x - 50 >= max.x + 4 || c.x + 50 <= min.x - 4 || c.y - 25 >= max.y + 4 || c.y + 25 <= min.y - 4)
        << "off the body: " << c.x << ", " << c.y;
    EXPECT_EQ(centre(layout, own), middle) << "its own panel stays over it";
    EXPECT_EQ(centre(layout, tethered), middle + glm::vec2(300, 0)) << "nothing in its way";
    EXPECT_EQ(centre(layout, near), middle + glm::vec2(10, 410));
    EXPECT_EQ(layout.find(far), nullptr) << "it would have to go more than 30 units off its place";
}

// Whether a panel shows goes by what it stands over, not by its raised point: over something at
// the screen's edge it stays, moved in, and over something off the screen it hides.
TEST_F(KeptPanel, ShowsWhileWhatItStandsOverIsInSight) {
    // Ten ahead, a screen half 2.6 wide: over something 2.2 to the side, raised to 3.2; over
    // something at 3.5, raised back to 1.5.
    SceneObject& inSight = panel({0, 0}, {2.2f, 0, 0});
    SceneObject& offSight = panel({0, 0}, {3.5f, 0, 0});
    // Drops the offset `panel` worked out, so that the panels sit right on their raised points.
    for (SceneObject* o : {&inSight, &offSight}) o->getComponent<ScreenRect>()->anchoredPosition = {0, 0};
    inSight.getComponent<engine::WorldPanel>()->worldOffset = {1, 0, 0};
    offSight.getComponent<engine::WorldPanel>()->worldOffset = {-2, 0, 0};
    // These four confirm the premise with the camera itself: for each panel, the target and its
    // raised point lie on opposite sides of the screen's right edge.
    ASSERT_GT(camera->worldToScreenPoint({3.2f, 0, 0}, screen.size()).x, 720.0f);
    ASSERT_LT(camera->worldToScreenPoint({2.2f, 0, 0}, screen.size()).x, 720.0f);
    ASSERT_GT(camera->worldToScreenPoint({3.5f, 0, 0}, screen.size()).x, 720.0f);
    ASSERT_LT(camera->worldToScreenPoint({1.5f, 0, 0}, screen.size()).x, 720.0f);
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    ASSERT_NE(layout.find(inSight), nullptr);
    // The panel's centre may be no further right than 666, so that its half width of 50 and the
    // gap of 4 fit before the edge at 720.
    EXPECT_LE(centre(layout, inSight).x, 720 - 4 - 50) << "moved in whole";
    EXPECT_EQ(layout.find(offSight), nullptr) << "though its raised point is on the screen";
}

// Banners one under another, 8 apart like the hints, and a column of counters beside them: a
// panel caught among them leaves the whole stack, however many pieces it is made of.
TEST_F(KeptPanel, LeavesAStackOfHudPiecesWhole) {
    for (int i = 0; i < 6; ++i) {
        // The pitch of 58 is the height of 50 plus the space of 8, so the banners cover rows
        // 8..58, 66..116 and so on down to 298..348.
        SceneObject& banner = rect(scene, nullptr, {0, 1}, {0, 1}, {0, 1}, {0, -8.0f - 58.0f * i}, {500, 50});
        banner.getComponent<ScreenRect>()->keepClear = true;
        banner.addComponent<engine::IconImage>();
        SceneObject& counter = rect(scene, nullptr, {1, 1}, {1, 1}, {1, 1}, {0, -8.0f - 58.0f * i}, {200, 50});
        counter.getComponent<ScreenRect>()->keepClear = true;
        counter.addComponent<engine::IconImage>();
    }
    // Covers 430..530 x 65..115. The spaces between the pieces, 8 high and 20 wide, cannot hold a
    // 100 x 50 panel, so moving clear of one piece lands it on the next. Only below the last row
    // is there room for it at this x.
    SceneObject& caught = panel({480, 90});  // over the second banner and the second counter
    scene.activate();
    engine::UiLayout layout;
    layout.compute(scene, screen);
    // Below the stacks' bottom (8 + 6 x 50 + 5 x 8 = 348) and the gap.
    EXPECT_EQ(centre(layout, caught), glm::vec2(480, 348 + 4 + 25));
}

}  // namespace
