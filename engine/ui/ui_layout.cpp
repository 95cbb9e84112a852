#include "engine/ui/ui_layout.h"

#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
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

glm::mat3 rotateScale2(float angle, glm::vec2 s) {
    const float c = std::cos(angle), sn = std::sin(angle);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    return m;
}

// The rotation about the view axis; other rotations have no meaning for a flat rectangle.
float zAngle(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

template <class T>
T* enabledComponent(const SceneObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

struct Frame {
    glm::mat3 toPixels;
    glm::vec2 min, max;
};

struct Tree {
    float distance;  // world panels: distance from the camera; screen trees: -1
    std::vector<UiNode> nodes;
};

class Builder {
public:
    Builder(Scene& scene, const Screen& screen) : screen_(screen) {
        scale_ = UiLayout::canvasScale(screen);
        const float h = static_cast<float>(screen.height);
        canvas_ = glm::mat3(1.0f);
        canvas_[0] = {scale_, 0.0f, 0.0f};
        canvas_[1] = {0.0f, -scale_, 0.0f};
        canvas_[2] = {0.0f, h, 1.0f};
        fullFrame_ = {canvas_, {0.0f, 0.0f}, screen.size() / scale_};
        // The safe area arrives top-left based in pixels; the canvas is bottom-left based in units.
        safeFrame_ = {canvas_,
                      {screen.safeMin.x / scale_, (h - screen.safeMax.y) / scale_},
                      {screen.safeMax.x / scale_, (h - screen.safeMin.y) / scale_}};
        camera_ = Camera::main(scene);
    }

    void visitRoot(SceneObject& o) {
        if (!o.activeSelf()) return;
        if (ScreenRect* r = o.getComponent<ScreenRect>()) {
            trees_.push_back(Tree{-1.0f, {}});
            std::size_t tree = trees_.size() - 1;
            place(o, *r, nullptr, tree);
        } else {
            for (const auto& c : o.children()) visitRoot(*c);
        }
    }

    // Replaces `out`'s nodes, keeping its storage from frame to frame.
    void finish(std::vector<UiNode>& out) {
        std::stable_sort(trees_.begin(), trees_.end(),
                         [](const Tree& a, const Tree& b) { return a.distance > b.distance; });
        out.clear();
        for (auto& t : trees_) out.insert(out.end(), t.nodes.begin(), t.nodes.end());
    }

private:
    void place(SceneObject& o, ScreenRect& r, const Frame* parent, std::size_t tree) {
        UiNode node;
        node.object = &o;
        node.rect = &r;
        node.image = enabledComponent<IconImage>(o);
        node.label = enabledComponent<TextLabel>(o);
        node.button = enabledComponent<Button>(o);

        glm::vec2 pivotPos;
        glm::vec2 size;
        glm::mat3 base;
        float angle = zAngle(o.localRotation);
        glm::vec2 scale(o.localScale.x, o.localScale.y);
        if (WorldPanel* panel = enabledComponent<WorldPanel>(o)) {
            if (!camera_) return;
            // A panel over something no longer in the world goes with it.
            if (panel->target && !panel->target->activeInHierarchy()) return;
            const glm::vec3 p = camera_->worldToScreenPoint(panel->worldPoint(), screen_.size());
            if (!(p.z > 0.0f)) return;
            base = canvas_;
            size = r.sizeDelta;
            pivotPos = glm::vec2(p.x / scale_, (static_cast<float>(screen_.height) - p.y) / scale_) + r.anchoredPosition;
            angle = 0.0f;  // the object's rotation is a 3D one here
            if (panel->referenceDistance > 0.0f)
                scale *= std::clamp(panel->referenceDistance / p.z, std::min(panel->minScale, 1.0f), 1.0f);
            if (!parent) trees_[tree].distance = p.z;
        } else {
            const Frame& pf = parent ? *parent : (r.fitSafeArea ? safeFrame_ : fullFrame_);
            const glm::vec2 psize = pf.max - pf.min;
            const glm::vec2 aMin = pf.min + r.anchorMin * psize;
            const glm::vec2 aMax = pf.min + r.anchorMax * psize;
            size = (aMax - aMin) + r.sizeDelta;
            pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition +
                       glm::vec2(o.localPosition.x, o.localPosition.y);
            base = pf.toPixels;
        }
        node.toPixels = base * translate2(pivotPos) * rotateScale2(angle, scale);
        node.localMin = -size * r.pivot;
        node.localMax = size * (glm::vec2(1.0f) - r.pivot);
        trees_[tree].nodes.push_back(node);

        const Frame mine{node.toPixels, node.localMin, node.localMax};
        for (const auto& c : o.children()) {
            if (!c->activeSelf()) continue;
            if (ScreenRect* cr = c->getComponent<ScreenRect>()) {
                place(*c, *cr, &mine, tree);
            } else {
                // A plain object breaks the chain: UI under it starts new trees.
                for (const auto& g : c->children()) visitRoot(*g);
            }
        }
    }

    const Screen& screen_;
    float scale_;
    glm::mat3 canvas_;
    Frame fullFrame_, safeFrame_;
    Camera* camera_;
    std::vector<Tree> trees_;
};

}  // namespace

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
    return glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
}

glm::vec2 UiNode::pixelMax() const {
    glm::vec2 c[4];
    pixelCorners(c);
    return glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
}

bool UiNode::containsPixel(glm::vec2 px) const {
    const float det = glm::determinant(toPixels);
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec3 l = glm::inverse(toPixels) * glm::vec3(px, 1.0f);
    return l.x >= localMin.x && l.x <= localMax.x && l.y >= localMin.y && l.y <= localMax.y;
}

float UiNode::pixelsPerUnit() const { return glm::length(glm::vec2(toPixels[0])); }

float UiLayout::canvasScale(const Screen& screen) {
    const float shorter = static_cast<float>(std::min(screen.width, screen.height));
    const float refShorter = std::min(kReferenceWidth, kReferenceHeight);
    return shorter > 0.0f ? shorter / refShorter : 1.0f;
}

void UiLayout::compute(Scene& scene, const Screen& screen) {
    Builder b(scene, screen);
    for (const auto& root : scene.roots()) b.visitRoot(*root);
    b.finish(nodes_);
}

const UiNode* UiLayout::find(const SceneObject& object) const {
    for (const auto& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

}  // namespace engine
