#include "engine/render/renderer.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/character_poser.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The per-copy inputs of an instanced draw (see GpuMesh).
const std::string kInstanceInputs = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
)";

// Fog by the distance from the camera, shared by the instanced and the baked lit shaders.
const std::string kFog = R"(
uniform vec3 uCameraPos;
uniform vec4 uFog;
out float vFog;
float fogAt(vec3 world) {
    return smoothstep(uFog.x, uFog.y, distance(world, uCameraPos)) * uFog.z;
}
)";

const std::string kLitVertex = kInstanceInputs + kFog + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation times a scale, without a per-vertex inverse.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = normalize(mat3(c0 / dot(c0, c0), c1 / dot(c1, c1), c2 / dot(c2, c2)) * aNormal);
    // Faces are flat, so lighting them here, once per face, gives what per-pixel lighting would.
    // The wrapped sun term keeps faces turned away from going flat and dark. SceneLight::shade
    // does the same for baked meshes.
    float sun = clamp((dot(n, uSunDir) + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vColor = vec4(aColor * aTint.rgb * (ambient + uSunColor * sun), aTint.a);
    vFog = fogAt(world.xyz);
    gl_Position = uViewProj * world;
}
)";

// Copies laid out in world space with their light already in the colour (BakedMesh); without
// FOG, for copies the fog does not reach: a fogged shader there gives the same colour, yet a
// software rasteriser pays for its interpolated fog in every pixel.
const char* kBakedMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
flat out vec4 vColor;
void main() {
    vColor = vec4(aColor, 1.0);
#ifdef FOG
    vFog = fogAt(aPosition);
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
const std::string kBakedVertex = "#define FOG\n" + kFog + kBakedMain;

const char* kClearFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* kLitFragment = R"(
flat in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

const std::string kShadowVertex = kInstanceInputs + R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
out vec2 vLocal;
flat out float vStrength;
void main() {
    vLocal = aPosition.xz;
    vStrength = aTint.a;
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// A soft twelve-sided disc cut from its square. Its rim value runs straight from the middle (0)
// to each side (1): the largest distance to the six pairs of opposite sides, over a side's own.
const char* kShadowFragment = R"(
in vec2 vLocal;
flat in float vStrength;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = abs(vLocal);
    float rim = max(max(dot(p, vec2(0.96592583, 0.25881905)), dot(p, vec2(0.70710678, 0.70710678))),
                    dot(p, vec2(0.25881905, 0.96592583))) / 0.96592583;
    // Past the rim the alpha is 0, which leaves the pixel as it was.
    fragColor = vec4(0.18, 0.12, 0.22, (1.0 - smoothstep(0.15, 1.0, rim)) * vStrength);
}
)";

// A figure's hidden part, flat in one colour. Its depth is taken a little nearer the camera, so
// that what only touches the figure (the ground at its soles) does not count as hiding it.
const std::string kSilhouetteVertex = kInstanceInputs + R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uLift;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec4 clip = uViewProj * world;
    vec4 nearer = uViewProj * vec4(world.xyz + normalize(uCameraPos - world.xyz) * uLift, 1.0);
    gl_Position = vec4(clip.xy, nearer.z / nearer.w * clip.w, clip.w);
}
)";

const char* kSilhouetteFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// How far in front of a figure, in world units along the view, something must stand to hide it.
constexpr float kSilhouetteLift = 0.3f;

const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// The sky's gradient variable: mostly by elevation, partly by height on screen, so that a camera
// tilted down, which sees only a strip of sky at or below the horizon (past the ground's far
// edge), still has that strip run from a warm glow at its foot to light blue at the top of the
// screen. At or below kSkyFloor the sky is the plain horizon colour, the frame's clear colour.
constexpr float kSkyScreenWeight = 0.3f;
constexpr float kSkyLift = 0.15f;
constexpr float kSkyFloor = -0.12f;

std::string glslFloat(float f) { return std::to_string(f); }

const std::string kSkyFragment = "precision highp float;\nconst float kSkyScreenWeight = " +
                                 glslFloat(kSkyScreenWeight) + ";\nconst float kSkyLift = " + glslFloat(kSkyLift) +
                                 ";\nconst float kSkyFloor = " + glslFloat(kSkyFloor) + ";\n" + R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uSkyBlue;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float t = dir.y + kSkyScreenWeight * (vNdc.y * 0.5 + 0.5) - kSkyLift;
    vec3 color = mix(uHorizon, uSkyBlue, smoothstep(kSkyFloor, 0.2, t));
    color = mix(color, uZenith, smoothstep(0.25, 0.9, t));
    fragColor = vec4(color, 1.0);
}
)";

std::uint32_t hashOf(std::uintptr_t p) {
    auto v = static_cast<std::uint32_t>(p >> 4) ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(p) >> 36);
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    return v;
}

float maxAxisScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The sky shader's gradient variable at a point of the screen.
float skyGradientAt(const glm::mat4& invViewProj, const glm::vec3& eye, glm::vec2 ndc) {
    const glm::vec4 far = invViewProj * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - eye);
    return dir.y + kSkyScreenWeight * (ndc.y * 0.5f + 0.5f) - kSkyLift;
}

// A flat square round the unit disc, which the shadow shader cuts out of it: two triangles cost a
// software rasteriser far less than a fan of thin ones that all meet in the middle.
MeshData blobShadow() {
    MeshData d;
    for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        d.vertices.push_back({{c.x, 0, c.y}, {0, 1, 0}, {0, 0, 0}});
    d.indices = {0, 2, 1, 0, 3, 2};
    d.radius = 1.0f;
    return d;
}

// The lowest screen row, in pixels from the bottom, at or above which the sky differs from the
// clear colour; `height` when it does nowhere. Sampled on a grid, one step on the safe side.
int skyStartRow(const glm::mat4& invViewProj, const glm::vec3& eye, int height) {
    const int steps = 12;
    for (int row = 0; row <= steps; ++row) {
        const float y = -1.0f + 2.0f * row / steps;
        for (int col = 0; col <= steps; ++col)
            if (skyGradientAt(invViewProj, eye, {-1.0f + 2.0f * col / steps, y}) >= kSkyFloor - 0.02f)
                return std::max(0, (row - 1) * height / steps);
    }
    return height;
}

}  // namespace

const MeshKind& Renderer::kindOf(const std::string& name) const {
    // An unknown kind draws as the library's marker, with a blob under it.
    static const MeshKind unknown;
    const MeshKind* kind = library_.find(name);
    return kind ? *kind : unknown;
}

Renderer::Renderer(const MeshLibrary& library) : library_(library) {
    lit_ = std::make_unique<ShaderProgram>(kLitVertex, kLitFragment);
    baked_ = std::make_unique<ShaderProgram>(kBakedVertex, kLitFragment);
    bakedClear_ = std::make_unique<ShaderProgram>(kBakedMain, kClearFragment);
    shadow_ = std::make_unique<ShaderProgram>(kShadowVertex, kShadowFragment);
    sky_ = std::make_unique<ShaderProgram>(kSkyVertex, kSkyFragment);
    silhouette_ = std::make_unique<ShaderProgram>(kSilhouetteVertex, kSilhouetteFragment);
    glGenVertexArrays(1, &skyVao_);
    shadows_.mesh = std::make_unique<GpuMesh>(blobShadow());
}

Renderer::~Renderer() {
    batches_.clear();
    shadows_.mesh.reset();
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

Renderer::Batch& Renderer::batchFor(const std::string& kind, int variant, const std::string& material, bool seeThrough,
                                    const glm::vec4& silhouette) {
    if (silhouette.a > 0.0f) {
        // Figures of one silhouette colour share their batches, apart from those of other colours.
        char colour[16];
        std::snprintf(colour, sizeof colour, "s%08x|", glm::packUnorm4x8(silhouette));
        key_.assign(colour);
    } else {
        key_.assign(seeThrough ? "t|" : "o|");
    }
    key_ += kind;
    key_ += '|';
    key_ += std::to_string(variant);
    key_ += '|';
    key_ += material;
    auto it = batches_.find(std::string_view(key_));
    if (it == batches_.end()) {
        it = batches_.emplace(key_, Batch{}).first;
        Batch& b = it->second;
        b.data = library_.build(kind, variant, material);
        b.mesh = std::make_unique<GpuMesh>(b.data);
        b.seeThrough = seeThrough;
        b.silhouette = silhouette;
        const MeshKind* known = library_.find(kind);
        b.underlay = known && known->underlay;
    }
    return it->second;
}

bool Renderer::visible(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : frustum_)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

void Renderer::place(Batch& batch, const glm::mat4& model, const glm::vec4& tint) {
    const glm::vec3 center(model * glm::vec4(batch.mesh->boundsCenter(), 1.0f));
    const bool shown = visible(center, batch.mesh->boundsRadius() * maxAxisScale(model));
    batch.all.push_back({model, tint});
    batch.shown.push_back(shown ? 1 : 0);
    if (!shown) {
        ++stats_.culled;
        return;
    }
    batch.instances.push_back({model, tint});
}

void Renderer::placeTiled(const MeshKind& kind, const std::string& material, bool seeThrough, const glm::mat4& world,
                          const glm::vec3& scale, const glm::vec4& tint) {
    const int nx = std::clamp(static_cast<int>(std::ceil(std::abs(scale.x) / kGroundTile - 1e-3f)), 1, 64);
    const int nz = std::clamp(static_cast<int>(std::ceil(std::abs(scale.z) / kGroundTile - 1e-3f)), 1, 64);
    if (nx == 1 && nz == 1) {
        place(batchFor(kind.name, 0, material, seeThrough), world, tint);
        return;
    }
    // The sides go round the whole field only: inside it they would meet the next tile's top
    // edge in one line and show through it in specks.
    place(batchFor(kind.tileSides, 0, material, seeThrough), world, tint);
    Batch& tiles = batchFor(kind.tileTop, 0, material, seeThrough);
    const glm::vec3 cell(1.0f / nx, 1.0f, 1.0f / nz);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3((i + 0.5f) * cell.x - 0.5f, 0.0f, (j + 0.5f) * cell.z - 0.5f));
            // Tiles overlap a hair, so that rounding never opens a pinhole between two of them.
            local = glm::scale(local, cell * glm::vec3(1.002f, 1.0f, 1.002f));
            // A faint shade per tile keeps a large field from looking like one stamp repeated.
            const float k = 1.0f + (static_cast<float>(hashOf(static_cast<std::uintptr_t>(i * 7919 + j * 104729) << 4) % 1000) /
                                        1000.0f - 0.5f) * 0.05f;
            place(tiles, world * local, glm::vec4(glm::vec3(tint) * k, tint.a));
        }
}

void Renderer::addShadow(const glm::vec3& at, float radius, float strength) {
    if (radius <= 0.0f || strength <= 0.0f || !visible(at, radius)) return;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::scale(m, glm::vec3(radius, 1.0f, radius));
    shadows_.instances.push_back({m, glm::vec4(1.0f, 1.0f, 1.0f, strength)});
}

float Renderer::idlePhase(const SceneObject& object) {
    // By the order the figures are first seen in, not by address, so that a picture is the same
    // from run to run.
    auto [it, added] = idlePhases_.try_emplace(&object, 0.0f);
    if (added) it->second = static_cast<float>(hashOf(idlePhases_.size() << 4) % 1000) / 1000.0f;
    return it->second;
}

void Renderer::collect(Scene& scene, double time) {
    if (&scene != phasesOf_) {
        idlePhases_.clear();
        phasesOf_ = &scene;
    }
    // The renderers keep their own list: the frame visits what draws, not the whole scene.
    if (const auto* meshes = SceneList<MeshRenderer>::find(scene))
        for (MeshRenderer* mr : meshes->items()) collect(*mr, time);
}

void Renderer::collect(MeshRenderer& mr, double time) {
    SceneObject& obj = mr.object();
    const glm::mat4 world = obj.worldMatrix();
    const glm::vec3 pos(world[3]);
    const glm::vec3 scale = obj.lossyScale();
    const MeshKind& kind = kindOf(mr.mesh);
    glm::vec4 tint = mr.color;
    if (tint == glm::vec4(1.0f)) tint = kind.plainTint;
    const bool seeThrough = tint.a < 0.999f;

    if (kind.rig != CharacterRig::None) {
        // One sphere around the whole figure, the swung held mesh included, spares posing it when out of view.
        const float size = maxAxisScale(world);
        if (!visible(pos + glm::vec3(world[1]) * 0.8f, 1.8f * size)) {
            ++stats_.culled;
            return;
        }
        const CharacterRules& rules = library_.characterRules();
        // The animator may sit on the figure, inside it, or on the object that carries a body
        // which it hides and shows.
        const Animator* anim = obj.getComponent<Animator>();
        if (!anim) anim = obj.getComponentInChildren<Animator>();
        if (!anim && obj.parent()) anim = obj.parent()->getComponent<Animator>();
        PoseKind pose = PoseKind::Idle;
        float t = static_cast<float>(time * 0.6 + idlePhase(obj));
        if (!mr.pose.empty()) {
            pose = library_.poseFor(mr.pose);
            if (pose != PoseKind::Idle && pose != PoseKind::Run && pose != PoseKind::Sit)
                t = static_cast<float>(std::fmod(time * 0.8, 1.0));
            else if (pose == PoseKind::Run)
                t = static_cast<float>(time * 1.6);
        } else if (anim && anim->isActiveAndEnabled() && anim->layerCount() > 0) {
            int layer = 0;
            if (const int over = rules.overLayer; over > 0 && anim->layerCount() > over &&
                                                  anim->getLayerWeight(over) > rules.overWeight &&
                                                  library_.poseFor(anim->currentState(over)) != PoseKind::Idle)
                layer = over;
            pose = library_.poseFor(anim->currentState(layer));
            t = anim->normalizedTime(layer);
        }
        float width = 1.0f;
        const SkinnedMeshShape* shape = obj.getComponent<SkinnedMeshShape>();
        if (!shape) shape = obj.getComponentInChildren<SkinnedMeshShape>();
        if (shape && !shape->blendShapeWeights.empty())
            width = rules.widthBase +
                    rules.widthPerBlend * std::clamp(shape->getBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
        if (pose == PoseKind::Hurt) tint *= rules.hurtTint;
        parts_.clear();
        CharacterPoser::pose(mr.mesh, kind.rig == CharacterRig::FourLegs, pose, t, width, mr.held, parts_);
        // A see-through figure is drawn over everything anyway.
        const glm::vec4 silhouette = seeThrough ? glm::vec4(0.0f) : mr.silhouette;
        for (const auto& p : parts_) {
            Batch& b = batchFor(p.mesh, 0, "", seeThrough, silhouette);
            b.all.push_back({world * p.local, tint});
            b.shown.push_back(1);
            b.instances.push_back(b.all.back());
        }
        if (mr.castShadow) addShadow(pos + glm::vec3(0, 0.03f, 0), kind.characterShadow * scale.x, 0.45f);
        return;
    }

    const int variant = std::clamp(mr.variant, 0, kind.variants - 1);
    const std::string& material = kind.usesMaterial ? mr.material : std::string();
    if (!kind.tileTop.empty()) {
        placeTiled(kind, material, seeThrough, world, scale, tint);
        return;  // tiled kinds cast no shadow
    }
    Batch& batch = batchFor(mr.mesh, variant, material, seeThrough);
    place(batch, world, tint);
    if (mr.castShadow && !seeThrough && kind.shadow != BlobShadow::None) {
        const float r = batch.mesh->radius() * std::max(scale.x, scale.z);
        if (kind.shadow == BlobShadow::Flying) {
            // Items in flight: a smaller, fainter blob on the ground below them.
            const float h = std::max(pos.y, 0.0f);
            addShadow({pos.x, 0.03f, pos.z}, r / (1.0f + 0.3f * h), 0.35f / (1.0f + 0.5f * h));
        } else {
            addShadow(pos + glm::vec3(0, 0.03f, 0), r * 1.15f, 0.42f);
        }
    }

}

bool Renderer::prepareBaked(Batch& b, const glm::vec4& depthRow, const glm::vec3& eye, float fogStart) {
    if (!b.baked || !b.baked->holds(b.all)) {
        // Copies on the move (posed characters, items in flight) stay instanced; a batch is laid
        // out again once it has stood still for a frame.
        if (b.all.size() != b.previous.size() ||
            std::memcmp(b.all.data(), b.previous.data(), b.all.size() * sizeof(MeshInstance)) != 0)
            return false;
        if (!b.baked) b.baked = std::make_unique<BakedMesh>();
        b.baked->bake(b.data, b.all, library_.palette().light, depthRow);
        ++stats_.uploads;
    }
    b.baked->select(b.shown, eye, fogStart);
    countDraw(b, static_cast<int>(b.instances.size()));
    return true;
}

void Renderer::countDraw(const Batch& b, int copies) {
    ++stats_.drawCalls;
    ++stats_.batches;
    stats_.instances += copies;
    stats_.triangles += static_cast<long>(copies) * b.mesh->triangleCount();
}

Renderer::View Renderer::beginFrame(Scene* scene, int width, int height, double time) {
    stats_ = {};
    View v;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    float farClip = 120.0f;
    if (Camera* cam = scene ? Camera::main(*scene) : nullptr) {
        v.view = cam->view();
        v.proj = cam->projection(aspect);
        v.eye = cam->object().position();
        farClip = cam->farClip;
    } else {
        v.eye = {0.0f, 14.0f, -14.0f};
        // Mirrored in x so that +x is on the right, as through a Camera.
        v.view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(v.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
        v.proj = glm::perspective(glm::radians(50.0f), aspect, 0.3f, farClip);
    }
    v.viewProj = v.proj * v.view;
    // The view volume's six planes, facing inwards, with unit normals.
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            glm::vec4 p;
            for (int c = 0; c < 4; ++c) p[c] = v.viewProj[c][3] + (s ? -1.0f : 1.0f) * v.viewProj[c][i];
            frustum_[static_cast<std::size_t>(i * 2 + s)] = p / glm::length(glm::vec3(p));
        }

    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.all.swap(batch.previous);
        batch.all.clear();
        batch.shown.clear();
    }
    shadows_.instances.clear();
    if (scene) collect(*scene, time);
    // Near to far, so that the depth test turns away most hidden pixels before they are written.
    v.depthRow = glm::vec4(v.view[0][2], v.view[1][2], v.view[2][2], v.view[3][2]);
    for (auto& [key, b] : batches_)
        if (!b.seeThrough && b.instances.size() > 1)
            std::sort(b.instances.begin(), b.instances.end(), [&](const MeshInstance& x, const MeshInstance& y) {
                return glm::dot(v.depthRow, x.model[3]) > glm::dot(v.depthRow, y.model[3]);
            });
    const float fogEnd = std::min(farClip, 90.0f);
    v.fog = glm::vec4(fogEnd * 0.45f, fogEnd, 0.85f, 0.0f);
    return v;
}

// A batch's baked copies the fog cannot reach (kept a hair inside its start, for rounding) go
// through the shader without fog.
bool Renderer::prepareOpaque(Batch& b, const View& v) {
    // Silhouetted figures are drawn twice from the same instances, and seldom stand still.
    return b.drawnBaked = !b.seeThrough && b.silhouette.a <= 0.0f && !b.instances.empty() &&
                          prepareBaked(b, v.depthRow, v.eye, v.fog.x * 0.999f);
}

void Renderer::track(Scene* scene, int width, int height, double time) {
    const View v = beginFrame(scene, width, height, time);
    for (auto& [key, b] : batches_) prepareOpaque(b, v);
}

void Renderer::render(Scene* scene, int width, int height, double time) {
    const View v = beginFrame(scene, width, height, time);
    clear(width, height);
    setUpShaders(v);
    drawOpaque(v);
    drawSky(v, width, height);
    drawShadows(v);
    drawSeeThrough();
    // Leaves GL as the UI expects it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::clear(int width, int height) {
    const glm::vec3& horizon = library_.palette().horizon;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);  // what the sky is at and below the horizon
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::setUpShaders(const View& v) {
    const Palette& palette = library_.palette();
    lit_->use();
    lit_->set("uViewProj", v.viewProj);
    lit_->set("uSunDir", palette.light.sunDir);
    lit_->set("uSunColor", palette.light.sunColor);
    lit_->set("uSkyLight", palette.light.skyLight);
    lit_->set("uGroundLight", palette.light.groundLight);
    lit_->set("uFogColor", palette.fog);
    lit_->set("uCameraPos", v.eye);
    lit_->set("uFog", v.fog);

    baked_->use();
    baked_->set("uViewProj", v.viewProj);
    baked_->set("uFogColor", palette.fog);
    baked_->set("uCameraPos", v.eye);
    baked_->set("uFog", v.fog);
    bakedClear_->use();
    bakedClear_->set("uViewProj", v.viewProj);
}

void Renderer::drawInstanced(Batch& b) {
    if (b.instances.empty()) return;
    if (b.mesh->draw(b.instances)) ++stats_.uploads;
    countDraw(b, static_cast<int>(b.instances.size()));
}

void Renderer::drawOpaque(const View& v) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors the right-handed world, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    // The baked ones, then the instanced ones; underlays (the ground) go last of them: most of it
    // lies behind something already drawn, and the depth test then skips those pixels.
    for (const bool underlay : {false, true}) {
        for (auto& [key, b] : batches_)
            if (b.underlay == underlay && prepareOpaque(b, v)) {
                bakedClear_->use();
                b.baked->drawNear();
                baked_->use();
                b.baked->drawFar();
            }
        lit_->use();
        for (auto& [key, b] : batches_)
            if (!b.seeThrough && b.silhouette.a <= 0.0f && b.underlay == underlay && !b.drawnBaked) drawInstanced(b);
    }
    drawSilhouetted(v);
}

void Renderer::drawSilhouetted(const View& v) {
    // Where the scene drawn so far lies nearer than the figure, first its silhouette, blended in
    // once per pixel however many of its parts overlap there (the stencil counts them); the
    // figure itself, drawn after, covers the silhouette wherever it is in sight, and its own
    // limbs never show through its body.
    bool any = false;
    for (auto& [key, b] : batches_) {
        if (b.silhouette.a <= 0.0f || b.instances.empty()) continue;
        if (!any) {
            any = true;
            silhouette_->use();
            silhouette_->set("uViewProj", v.viewProj);
            silhouette_->set("uCameraPos", v.eye);
            silhouette_->set("uLift", kSilhouetteLift);
            glDepthFunc(GL_GREATER);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        }
        silhouette_->set("uColor", b.silhouette);
        if (b.mesh->draw(b.instances)) ++stats_.uploads;
        ++stats_.drawCalls;
    }
    if (!any) return;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    lit_->use();
    for (auto& [key, b] : batches_)
        if (b.silhouette.a > 0.0f) drawInstanced(b);
}

void Renderer::drawSky(const View& v, int width, int height) {
    // After the opaque meshes, where the depth buffer is still clear: far fewer pixels to shade
    // than a full-screen pass first. Only the rows where it differs from the clear colour are
    // drawn, often none.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const glm::mat4 invViewProj = glm::inverse(v.viewProj);
    const int skyFrom = skyStartRow(invViewProj, v.eye, height);
    if (skyFrom >= height) return;
    const Palette& palette = library_.palette();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, skyFrom, width, height - skyFrom);
    sky_->use();
    sky_->set("uInvViewProj", invViewProj);
    sky_->set("uCameraPos", v.eye);
    sky_->set("uZenith", palette.zenith);
    sky_->set("uSkyBlue", palette.skyBlue);
    sky_->set("uHorizon", palette.horizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
}

void Renderer::drawShadows(const View& v) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (shadows_.instances.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    shadow_->use();
    shadow_->set("uViewProj", v.viewProj);
    if (shadows_.mesh->draw(shadows_.instances)) ++stats_.uploads;
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawSeeThrough() {
    glEnable(GL_CULL_FACE);
    lit_->use();
    for (auto& [key, b] : batches_)
        if (b.seeThrough) drawInstanced(b);
}

}  // namespace engine
