#include "engine/ui/ui_layout.h"

#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/panel_obstacle.h"
#include "engine/ui/scene_ui.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/world_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

// A pixel box.
struct Box {
    glm::vec2 min, max;
    bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// The shortest move (in pixels) that puts `box` inside `area` and off every obstacle, searched
// by pushing it out of whatever it overlaps, up to three pushes deep; when no such place exists,
// the move that only puts it inside the area.
glm::vec2 clearMove(const Box& box, const Box& area, const std::vector<Box>& obstacles) {
    auto inside = [&](glm::vec2 d) {
        // A box larger than the area keeps its top left corner in.
        d.x = std::max(std::min(d.x, area.max.x - box.max.x), area.min.x - box.min.x);
        d.y = std::max(std::min(d.y, area.max.y - box.max.y), area.min.y - box.min.y);
        return d;
    };
    auto firstHit = [&](glm::vec2 d) -> const Box* {
        const Box moved{box.min + d, box.max + d};
        for (const Box& o : obstacles)
            if (moved.overlaps(o)) return &o;
        return nullptr;
    };
    constexpr int kDepth = 3;
    std::array<glm::vec2, 1 + 4 + 16 + 64> tries{};
    std::size_t levelStart = 0, levelEnd = 1, count = 1;
    tries[0] = inside(glm::vec2(0.0f));
    bool found = false;
    glm::vec2 best = tries[0];
    for (int depth = 0; depth <= kDepth; ++depth) {
        for (std::size_t t = levelStart; t < levelEnd; ++t) {
            const glm::vec2 d = tries[t];
            const Box* hit = firstHit(d);
            if (!hit) {
                if (!found || glm::dot(d, d) < glm::dot(best, best)) best = d;
                found = true;
                continue;
            }
            if (depth == kDepth) continue;
            const glm::vec2 pushes[4] = {{hit->min.x - box.max.x, d.y}, {hit->max.x - box.min.x, d.y},
                                         {d.x, hit->min.y - box.max.y}, {d.x, hit->max.y - box.min.y}};
            for (const glm::vec2& push : pushes) {
                const glm::vec2 next = inside(push);
                // Pushed back into what it left: the area has no room on that side.
                if (Box{box.min + next, box.max + next}.overlaps(*hit)) continue;
                tries[count++] = next;
            }
        }
        levelStart = levelEnd;
        levelEnd = count;
    }
    return best;
}

// Obstacles that touch or overlap become one, their bounding box: the search pushes a panel out
// of one obstacle at a time, so a stack of banners or a column of counters, or an icon on its
// banner, would use up its depth on pushes that land on the next piece.
void mergeTouching(std::vector<Box>& boxes) {
    // Within a pixel: pieces spaced by twice the gap meet only up to rounding.
    const auto touch = [](const Box& a, const Box& b) {
        return a.min.x <= b.max.x + 1.0f && b.min.x <= a.max.x + 1.0f && a.min.y <= b.max.y + 1.0f &&
               b.min.y <= a.max.y + 1.0f;
    };
    for (std::size_t i = 0; i < boxes.size();) {
        bool merged = false;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (!touch(boxes[i], boxes[j])) continue;
            boxes[i] = {glm::min(boxes[i].min, boxes[j].min), glm::max(boxes[i].max, boxes[j].max)};
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
            break;
        }
        // A grown box may now touch one it was tested against: test it again from the start.
        i = merged ? 0 : i + 1;
    }
}

}  // namespace

struct UiLayout::Scratch {
    std::vector<Frame> frames;     // per element
    std::vector<int> trees;        // per element: its tree, -1 when not laid out
    std::vector<int> groups;       // per element: the world panel it lies in (an element index), or -1
    std::vector<char> clear;       // per element: it or an ancestor is marked keepClear
    std::vector<float> margins;    // per element: the keepClearBelow of its keepClear rectangle
    std::vector<float> distances;  // per tree: world panels' distance from the camera; screen trees -1
    std::vector<int> nodeTrees;    // per node
    std::vector<int> nodeGroups;   // per node
    std::vector<char> nodeClear;   // per node
    std::vector<float> nodeMargins;  // per node
    std::vector<std::size_t> order;
    std::vector<UiNode> placed;
    // Keeping world panels on the screen: per element, the panel's point on the screen (pixels),
    // its drawn box and its move; what they keep off.
    std::vector<glm::vec3> points;  // x, y and the distance from the camera
    std::vector<glm::vec3> grounds;  // where what the panel stands over (its target, or itself) is
    std::vector<glm::vec2> boxMin, boxMax, moves;
    std::vector<char> hidden;
    std::vector<std::size_t> panelOrder;
    std::vector<Box> obstacles;
    std::vector<const SceneObject*> bodies;  // the PanelObstacles' objects, in obstacle order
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

bool UiNode::draws() const {
    return (image && image->color.a > 0.0f) || (label && !label->text.empty() && label->color.a > 0.0f);
}

float UiLayout::canvasScale(const Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float refW = screen.portrait() ? kReferenceWidth : kReferenceHeight;
    const float refH = screen.portrait() ? kReferenceHeight : kReferenceWidth;
    return std::min(w / refW, h / refH);
}

void UiLayout::compute(Scene& scene, const Screen& screen) {
    nodes_.clear();
    auto* ui = scene.services().find<SceneUi>();
    if (!ui) return;
    const std::vector<SceneUi::Element>& elements = ui->elements();
    Scratch& s = *scratch_;
    s.frames.resize(elements.size());
    s.trees.assign(elements.size(), -1);
    s.groups.assign(elements.size(), -1);
    s.clear.assign(elements.size(), 0);
    s.margins.assign(elements.size(), 0.0f);
    s.distances.clear();
    s.nodeTrees.clear();
    s.nodeGroups.clear();
    s.nodeClear.clear();
    s.nodeMargins.clear();
    s.placed.clear();
    s.points.resize(elements.size());
    s.grounds.resize(elements.size());

    const float scale = canvasScale(screen);
    const float h = static_cast<float>(screen.height);
    const bool portrait = screen.portrait();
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
        const RectPlacement v = !portrait && e.landscape ? e.landscape->placement() : r.placement();
        const Frame* parent = e.parent >= 0 ? &s.frames[static_cast<std::size_t>(e.parent)] : nullptr;
        int tree = parent ? s.trees[static_cast<std::size_t>(e.parent)] : static_cast<int>(s.distances.size());
        if (!parent) s.distances.push_back(-1.0f);
        const int up = e.enclosing >= 0 ? e.enclosing : -1;
        const int group = e.panel ? static_cast<int>(i) : up >= 0 ? s.groups[static_cast<std::size_t>(up)] : -1;
        const bool clear = r.keepClear || (up >= 0 && s.clear[static_cast<std::size_t>(up)]);
        const float margin = r.keepClear ? r.keepClearBelow : up >= 0 ? s.margins[static_cast<std::size_t>(up)] : 0.0f;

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
            if (!(p.z > 0.0f)) continue;
            base = canvas;
            size = v.sizeDelta;
            pivotPos = glm::vec2(p.x / scale, (h - p.y) / scale) + v.anchoredPosition;
            angle = 0.0f;  // the object's rotation is a 3D one here
            if (panel->referenceDistance > 0.0f)
                objectScale *= std::clamp(panel->referenceDistance / p.z, std::min(panel->minScale, 1.0f), 1.0f);
            if (!parent) s.distances[static_cast<std::size_t>(tree)] = p.z;
            s.points[i] = p;
            s.grounds[i] = camera->worldToScreenPoint(panel->target ? panel->target->position() : o.position(), screen.size());
        } else {
            const Frame& pf = parent ? *parent : (r.fitSafeArea ? safeFrame : fullFrame);
            const glm::vec2 psize = pf.max - pf.min;
            const glm::vec2 aMin = pf.min + v.anchorMin * psize;
            const glm::vec2 aMax = pf.min + v.anchorMax * psize;
            size = (aMax - aMin) + v.sizeDelta;
            pivotPos = aMin + (aMax - aMin) * v.pivot + v.anchoredPosition + glm::vec2(o.localPosition.x, o.localPosition.y);
            base = pf.toPixels;
        }
        node.toPixels = base * translate2(pivotPos) * rotateScale2(angle, objectScale);
        node.localMin = -size * v.pivot;
        node.localMax = size * (glm::vec2(1.0f) - v.pivot);
        s.frames[i] = Frame{node.toPixels, node.localMin, node.localMax};
        s.trees[i] = tree;
        s.groups[i] = group;
        s.clear[i] = clear ? 1 : 0;
        s.margins[i] = margin;
        s.placed.push_back(node);
        s.nodeTrees.push_back(tree);
        s.nodeGroups.push_back(group);
        s.nodeClear.push_back(clear && group < 0 ? 1 : 0);
        s.nodeMargins.push_back(margin);
    }

    keepPanelsOnScreen(scene, screen);

    // Back to front: trees by distance, farthest first (screen trees last), else in the order they
    // began; each tree's nodes in tree order.
    s.order.clear();
    for (std::size_t i = 0; i < s.placed.size(); ++i)
        if (s.nodeGroups[i] < 0 || !s.hidden[static_cast<std::size_t>(s.nodeGroups[i])]) s.order.push_back(i);
    std::stable_sort(s.order.begin(), s.order.end(), [&](std::size_t a, std::size_t b) {
        const int ta = s.nodeTrees[a], tb = s.nodeTrees[b];
        const float da = s.distances[static_cast<std::size_t>(ta)], db = s.distances[static_cast<std::size_t>(tb)];
        if (da != db) return da > db;
        return ta < tb;
    });
    nodes_.reserve(s.order.size());
    for (std::size_t i : s.order) nodes_.push_back(s.placed[i]);
}

void UiLayout::keepPanelsOnScreen(Scene& scene, const Screen& screen) {
    Scratch& s = *scratch_;
    const std::vector<SceneUi::Element>& elements = scene.services().find<SceneUi>()->elements();
    const std::size_t n = elements.size();
    s.hidden.assign(n, 0);
    s.boxMin.assign(n, glm::vec2(std::numeric_limits<float>::max()));
    s.boxMax.assign(n, glm::vec2(std::numeric_limits<float>::lowest()));
    s.moves.assign(n, glm::vec2(0.0f));

    // A little air between a panel and what it keeps off, and below a HUD piece what it asks for
    // (pixels grow downwards).
    const float gap = 4.0f * canvasScale(screen);
    s.obstacles.clear();
    for (std::size_t i = 0; i < s.placed.size(); ++i)
        if (s.nodeClear[i] && s.placed[i].draws()) {
            const glm::vec2 below(0.0f, s.nodeMargins[i] * canvasScale(screen));
            s.obstacles.push_back({s.placed[i].pixelMin() - gap, s.placed[i].pixelMax() + gap + below});
        }
    mergeTouching(s.obstacles);
    if (const auto* sticks = SceneList<Joystick>::find(scene))
        for (const Joystick* j : sticks->items()) {
            const float r = j->coveredRadiusPixels() + gap;
            s.obstacles.push_back({j->baseCenter() - r, j->baseCenter() + r});
        }
    // Bodies in the world, each kept apart so that the panels over its own object can skip it.
    const std::size_t firstBody = s.obstacles.size();
    s.bodies.clear();
    const Camera* camera = Camera::main(scene);
    if (const auto* bodies = SceneList<PanelObstacle>::find(scene); bodies && camera)
        for (const PanelObstacle* body : bodies->items()) {
            glm::vec2 min, max;
            if (!body->screenBox(*camera, screen, min, max)) continue;
            s.obstacles.push_back({min - gap, max + gap});
            s.bodies.push_back(&body->object());
        }

    for (std::size_t i = 0; i < s.placed.size(); ++i) {
        const int g = s.nodeGroups[i];
        if (g < 0 || !s.placed[i].draws()) continue;
        const auto gi = static_cast<std::size_t>(g);
        s.boxMin[gi] = glm::min(s.boxMin[gi], s.placed[i].pixelMin());
        s.boxMax[gi] = glm::max(s.boxMax[gi], s.placed[i].pixelMax());
    }
    const Box area{screen.safeMin + gap, screen.safeMax - gap};
    s.panelOrder.clear();
    for (std::size_t g = 0; g < n; ++g) {
        const WorldPanel* panel = elements[g].panel;
        if (!panel || !panel->keepOnScreen || s.trees[g] < 0) continue;
        // Judged by what it stands over, not its raised point: a price over a pad at the screen's edge
        // stays (moved in a little) as long as the pad is in sight.
        const glm::vec3 p = s.grounds[g];
        if (!(p.z > 0.0f) || p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(screen.width) ||
            p.y > static_cast<float>(screen.height)) {
            s.hidden[g] = 1;
            continue;
        }
        if (s.boxMin[g].x <= s.boxMax[g].x) s.panelOrder.push_back(g);  // else it draws nothing
    }
    // The nearest keep their places first; a farther one that would cover them moves aside.
    std::sort(s.panelOrder.begin(), s.panelOrder.end(), [&](std::size_t a, std::size_t b) {
        return s.points[a].z != s.points[b].z ? s.points[a].z < s.points[b].z : a < b;
    });
    const Box nothing{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (std::size_t g : s.panelOrder) {
        const Box box{s.boxMin[g], s.boxMax[g]};
        const WorldPanel& panel = *elements[g].panel;
        // A body's own panels stand over it by design.
        std::size_t own = s.bodies.size();
        for (std::size_t b = 0; b < s.bodies.size(); ++b)
            if (panel.target == s.bodies[b] || &panel.object() == s.bodies[b]) own = b;
        Box kept = nothing;
        if (own < s.bodies.size()) std::swap(kept, s.obstacles[firstBody + own]);
        s.moves[g] = clearMove(box, area, s.obstacles);
        if (own < s.bodies.size()) std::swap(kept, s.obstacles[firstBody + own]);
        if (panel.maxMove > 0.0f && glm::length(s.moves[g]) > panel.maxMove * canvasScale(screen)) {
            s.hidden[g] = 1;
            s.moves[g] = glm::vec2(0.0f);
            continue;
        }
        s.obstacles.push_back({box.min + s.moves[g] - gap, box.max + s.moves[g] + gap});
    }
    for (std::size_t i = 0; i < s.placed.size(); ++i) {
        const int g = s.nodeGroups[i];
        if (g < 0) continue;
        const glm::vec2 d = s.moves[static_cast<std::size_t>(g)];
        if (d != glm::vec2(0.0f)) s.placed[i].toPixels = translate2(d) * s.placed[i].toPixels;
    }
}

const UiNode* UiLayout::find(const SceneObject& object) const {
    // A linear search; the returned pointer is good only until the next compute() refills the
    // nodes.
    for (const auto& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

}  // namespace engine
