/*
 * Computes where each visible UI rectangle lands on the screen and in which order to draw it.
 * compute() walks SceneUi's elements, parents first, and gives each a matrix from its own units to
 * pixels, built on its parent's frame, on the canvas or on a projected world point. It then sorts
 * the placed nodes back to front by UI tree. Hit tests and placement code read the result through
 * nodes() and find(), and UiNode's methods convert between local units and pixels.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scene_ui.h"
#include "engine/ui/text_label.h"
#include "engine/ui/world_panel.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::mat3 translate2(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The columns are the rotated axes times their scale, so a point is scaled first and then turned.
glm::mat3 rotateScale2(float angle, glm::vec2 s) {
    const float c = std::cos(angle), sn = std::sin(angle);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    return m;
}

// The rotation about the view axis; other rotations have no meaning for a flat rectangle.
float zAngle(const glm::quat& q) {
    // Follows the x axis through the rotation and measures its direction in the xy plane.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

// A laid-out rectangle as its children see it: bounds in its own units and the matrix from those
// units to pixels.
struct Frame {
    glm::mat3 toPixels;
    glm::vec2 min, max;
};

}  // namespace

// Working arrays kept between compute() calls so that their memory is reused.
struct UiLayout::Scratch {
    std::vector<Frame> frames;     // per element
    std::vector<int> trees;        // per element: its tree, -1 when not laid out
    std::vector<float> distances;  // per tree: world panels' distance from the camera; screen trees -1
    std::vector<int> nodeTrees;    // per node
    std::vector<std::size_t> order;
    std::vector<UiNode> placed;
};

UiLayout::UiLayout() : scratch_(std::make_unique<Scratch>()) {}
// Defined here because destroying the unique_ptr needs the complete Scratch type.
UiLayout::~UiLayout() = default;
UiLayout::UiLayout(UiLayout&&) noexcept = default;
UiLayout& UiLayout::operator=(UiLayout&&) noexcept = default;

glm::vec2 UiNode::pixel(glm::vec2 local) const {
    const glm::vec3 p = toPixels * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

void UiNode::pixelCorners(glm::vec2 out[4]) const {
    out[0] = pixel(localMin);
    out[1] = pixel({localMax.x, localMin.y});
    out[2] = pixel(localMax);
    out[3] = pixel({localMin.x, localMax.y});
}

glm::vec2 UiNode::pixelMin() const {
    glm::vec2 c[4];
    pixelCorners(c);
    // All four corners count: the y flip and any rotation mean localMin need not map to the
    // smallest pixel position.
    return glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
}

glm::vec2 UiNode::pixelMax() const {
    glm::vec2 c[4];
    pixelCorners(c);
    return glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
}

bool UiNode::containsPixel(glm::vec2 px) const {
    const float det = glm::determinant(toPixels);
    // A rectangle scaled to nothing has no inverse matrix and contains no pixel.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec3 l = glm::inverse(toPixels) * glm::vec3(px, 1.0f);
    return l.x >= localMin.x && l.x <= localMax.x && l.y >= localMin.y && l.y <= localMax.y;
}

// The length of the transformed x axis; a different scale in y does not show in it.
float UiNode::pixelsPerUnit() const { return glm::length(glm::vec2(toPixels[0])); }

float UiLayout::canvasScale(const Screen& screen) {
    const float shorter = static_cast<float>(std::min(screen.width, screen.height));
    const float refShorter = std::min(kReferenceWidth, kReferenceHeight);
    // A screen without a size gets scale 1, which keeps the divisions by the scale in compute()
    // valid.
    return shorter > 0.0f ? shorter / refShorter : 1.0f;
}

void UiLayout::compute(Scene& scene, const Screen& screen) {
    nodes_.clear();
    auto* ui = scene.services().find<SceneUi>();
    if (!ui) return;
    const std::vector<SceneUi::Element>& elements = ui->elements();
    Scratch& s = *scratch_;
    s.frames.resize(elements.size());
    // Elements start as not laid out, so any `continue` below leaves -1 behind and the elements
    // enclosed by it are skipped too.
    s.trees.assign(elements.size(), -1);
    s.distances.clear();
    s.nodeTrees.clear();
    s.placed.clear();

    const float scale = canvasScale(screen);
    const float h = static_cast<float>(screen.height);
    // Scales units to pixels and flips y. With scale 2 and height 1000, the unit point (10, 20)
    // lands on pixel (20, 960).
    glm::mat3 canvas(1.0f);
    canvas[0] = {scale, 0.0f, 0.0f};
    canvas[1] = {0.0f, -scale, 0.0f};
    canvas[2] = {0.0f, h, 1.0f};
    const Frame fullFrame{canvas, {0.0f, 0.0f}, screen.size() / scale};
    // The safe area arrives top-left based in pixels; the canvas is bottom-left based in units.
    const Frame safeFrame{canvas,
                          {screen.safeMin.x / scale, (h - screen.safeMax.y) / scale},
                          {screen.safeMax.x / scale, (h - screen.safeMin.y) / scale}};
    Camera* camera = Camera::main(scene);

    for (std::size_t i = 0; i < elements.size(); ++i) {
        const SceneUi::Element& e = elements[i];
        // Whatever a hidden world panel holds hides with it, UI trees under plain objects too.
        if (e.enclosing >= 0 && s.trees[static_cast<std::size_t>(e.enclosing)] < 0) continue;
        const SceneObject& o = *e.object;
        const ScreenRect& r = *e.rect;
        const Frame* parent = e.parent >= 0 ? &s.frames[static_cast<std::size_t>(e.parent)] : nullptr;
        // A child joins its parent's tree; an element without a parent opens the next one, with -1
        // marking it as a screen tree for now.
        int tree = parent ? s.trees[static_cast<std::size_t>(e.parent)] : static_cast<int>(s.distances.size());
        if (!parent) s.distances.push_back(-1.0f);

        UiNode node;
        node.object = e.object;
        node.rect = e.rect;
        node.image = e.image;
        node.label = e.label;
        node.button = e.button;

        glm::vec2 pivotPos;
        glm::vec2 size;
        glm::mat3 base;
        float angle = zAngle(o.localRotation);
        glm::vec2 objectScale(o.localScale.x, o.localScale.y);
        if (const WorldPanel* panel = e.panel) {
            if (!camera) continue;
            // A panel over something no longer in the world goes with it.
            if (panel->target && !panel->target->activeInHierarchy()) continue;
            const glm::vec3 p = camera->worldToScreenPoint(panel->worldPoint(), screen.size());
            // Drops points behind the camera; written this way round, the test also rejects NaN.
            if (!(p.z > 0.0f)) continue;
            base = canvas;
            // A world panel has no parent rectangle to stretch in, so its anchors are ignored and
            // sizeDelta is the whole size.
            size = r.sizeDelta;
            pivotPos = glm::vec2(p.x / scale, (h - p.y) / scale) + r.anchoredPosition;
            angle = 0.0f;  // the object's rotation is a 3D one here
            // Shrinks with distance but does not enlarge: a reference of 10 gives 0.5 at depth 20
            // (if minScale allows) and 1 at depth 5. The inner min keeps clamp's lower bound from
            // exceeding its upper one.
            if (panel->referenceDistance > 0.0f)
                objectScale *= std::clamp(panel->referenceDistance / p.z, std::min(panel->minScale, 1.0f), 1.0f);
            if (!parent) s.distances[static_cast<std::size_t>(tree)] = p.z;
        } else {
            const Frame& pf = parent ? *parent : (r.fitSafeArea ? safeFrame : fullFrame);
            const glm::vec2 psize = pf.max - pf.min;
            const glm::vec2 aMin = pf.min + r.anchorMin * psize;
            const glm::vec2 aMax = pf.min + r.anchorMax * psize;
            // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give a width of 180, and a
            // pivot of 0.5 sits at 100.
            size = (aMax - aMin) + r.sizeDelta;
            pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition +
                       glm::vec2(o.localPosition.x, o.localPosition.y);
            base = pf.toPixels;
        }
        // Applied from right to left: scale and turn about the pivot, move to the pivot's place,
        // then map to pixels.
        node.toPixels = base * translate2(pivotPos) * rotateScale2(angle, objectScale);
        // Local units have their origin at the pivot: a width of 100 with pivot 0.25 runs from -25
        // to 75.
        node.localMin = -size * r.pivot;
        node.localMax = size * (glm::vec2(1.0f) - r.pivot);
        // Stored by element index, not node index, since children look their parent up by it.
        s.frames[i] = Frame{node.toPixels, node.localMin, node.localMax};
        s.trees[i] = tree;
        s.placed.push_back(node);
        s.nodeTrees.push_back(tree);
    }

    // Back to front: trees by distance, farthest first (screen trees last), else in the order they
    // began; each tree's nodes in tree order.
    s.order.resize(s.placed.size());
    for (std::size_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
    // Distances 5, -1 and 30 come out as 30, 5, -1. Stability keeps parents behind their children
    // within a tree.
    std::stable_sort(s.order.begin(), s.order.end(), [&](std::size_t a, std::size_t b) {
        const int ta = s.nodeTrees[a], tb = s.nodeTrees[b];
        const float da = s.distances[static_cast<std::size_t>(ta)], db = s.distances[static_cast<std::size_t>(tb)];
        if (da != db) return da > db;
        return ta < tb;
    });
    nodes_.reserve(s.placed.size());
    for (std::size_t i : s.order) nodes_.push_back(s.placed[i]);
}

const UiNode* UiLayout::find(const SceneObject& object) const {
    // A linear search; the returned pointer is good only until the next compute() refills the
    // nodes.
    for (const auto& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

}  // namespace engine
