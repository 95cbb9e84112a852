#include "engine/render/renderer.h"

#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_shape.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/character_poser.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation times a scale, without a per-vertex inverse.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vNormal = mat3(c0 / dot(c0, c0), c1 / dot(c1, c1), c2 / dot(c2, c2)) * aNormal;
    vColor = vec4(aColor * aTint.rgb, aTint.a);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
#ifdef GL_ES
precision highp float;
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
uniform vec4 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Wrapped sun term keeps faces turned away from going flat and dark.
    float sun = clamp((dot(n, uSunDir) + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uSunColor * sun);
    float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uCameraPos)) * uFog.z;
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

const char* kShadowFragment = R"(
#ifdef GL_ES
precision highp float;
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    // The disc's colour channel carries the distance from its centre.
    float r = vColor.r;
    float a = (1.0 - smoothstep(0.15, 1.0, r)) * vColor.a;
    fragColor = vec4(0.18, 0.12, 0.22, a);
}
)";

const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

const char* kSkyFragment = R"(
#ifdef GL_ES
precision highp float;
#endif
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = smoothstep(-0.05, 0.55, dir.y);
    fragColor = vec4(mix(uHorizon, uZenith, up), 1.0);
}
)";

const glm::vec3 kSunDir = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.35f));
const glm::vec3 kSunColor{0.74f, 0.64f, 0.50f};
const glm::vec3 kSkyLight{0.52f, 0.58f, 0.70f};
const glm::vec3 kGroundLight{0.44f, 0.38f, 0.32f};
const glm::vec3 kZenith{0.45f, 0.70f, 0.96f};
const glm::vec3 kHorizon{0.96f, 0.91f, 0.80f};

bool isFlyingItem(const std::string& kind) {
    return kind == "log" || kind == "stone" || kind == "ore" || kind == "apple" || kind == "meat" || kind == "coin" ||
           kind == "hit_puff";
}

std::uint32_t hashOf(const void* p) {
    auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) >> 4);
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    return v;
}

}  // namespace

Renderer::Renderer() {
    lit_ = std::make_unique<ShaderProgram>(kLitVertex, getenv("XCHEAPFS") ? "in vec4 vColor; layout(location = 0) out vec4 fragColor; void main(){fragColor=vColor;}" : kLitFragment);
    shadow_ = std::make_unique<ShaderProgram>(kLitVertex, kShadowFragment);
    sky_ = std::make_unique<ShaderProgram>(kSkyVertex, kSkyFragment);
    glGenVertexArrays(1, &skyVao_);
    shadowMesh_ = std::make_unique<GpuMesh>(MeshLibrary::build("shadow.blob", 0, ""));
}

Renderer::~Renderer() {
    meshes_.clear();
    shadowMesh_.reset();
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

GpuMesh& Renderer::meshFor(const std::string& kind, int variant, const std::string& material) {
    const std::string key = kind + "|" + std::to_string(variant) + "|" + material;
    auto& slot = meshes_[key];
    if (!slot) slot = std::make_unique<GpuMesh>(MeshLibrary::build(kind, variant, material));
    return *slot;
}

Renderer::Batch& Renderer::batchFor(const std::string& kind, int variant, const std::string& material, bool seeThrough) {
    const std::string key = std::string(seeThrough ? "t|" : "o|") + kind + "|" + std::to_string(variant) + "|" + material;
    Batch& b = batches_[key];
    if (!b.mesh) {
        b.mesh = &meshFor(kind, variant, material);
        b.seeThrough = seeThrough;
    }
    return b;
}

void Renderer::addShadow(const glm::vec3& at, float radius, float strength) {
    if (radius <= 0.0f || strength <= 0.0f) return;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::scale(m, glm::vec3(radius, 1.0f, radius));
    shadows_.push_back({m, glm::vec4(1.0f, 1.0f, 1.0f, strength)});
}

void Renderer::collect(Scene& scene, double time) {
    for (auto& [key, batch] : batches_) batch.instances.clear();
    shadows_.clear();
    std::vector<PosedPart> parts;
    scene.forEachComponent<MeshRenderer>([&](MeshRenderer& mr) {
        if (!mr.isActiveAndEnabled()) return;
        SceneObject& obj = mr.object();
        const glm::mat4 world = obj.worldMatrix();
        const glm::vec3 pos(world[3]);
        const glm::vec3 scale = obj.lossyScale();
        glm::vec4 tint = mr.color;
        if (mr.mesh == "ghost" && tint == glm::vec4(1.0f)) tint = {0.55f, 0.85f, 1.0f, 0.45f};
        const bool seeThrough = tint.a < 0.999f;

        if (MeshLibrary::isCharacter(mr.mesh)) {
            const Animator* anim = obj.getComponent<Animator>();
            if (!anim) anim = obj.getComponentInChildren<Animator>();
            PoseKind pose = PoseKind::Idle;
            float t = static_cast<float>(time * 0.6 + (hashOf(&obj) % 1000) / 1000.0);
            if (!mr.pose.empty()) {
                pose = CharacterPoser::poseFor(mr.pose);
                if (pose != PoseKind::Idle && pose != PoseKind::Run && pose != PoseKind::Sit)
                    t = static_cast<float>(std::fmod(time * 0.8, 1.0));
                else if (pose == PoseKind::Run)
                    t = static_cast<float>(time * 1.6);
            } else if (anim && anim->isActiveAndEnabled() && anim->layerCount() > 0) {
                // The attack layer, when weighted in and playing something, wins over the body layer.
                int layer = 0;
                if (anim->layerCount() > 1 && anim->getLayerWeight(1) > 0.01f &&
                    CharacterPoser::poseFor(anim->currentState(1)) != PoseKind::Idle)
                    layer = 1;
                pose = CharacterPoser::poseFor(anim->currentState(layer));
                t = anim->normalizedTime(layer);
            }
            float width = 1.0f;
            const SkinnedMeshShape* shape = obj.getComponent<SkinnedMeshShape>();
            if (!shape) shape = obj.getComponentInChildren<SkinnedMeshShape>();
            if (shape && !shape->blendShapeWeights.empty())
                width = 0.72f + 0.38f * std::clamp(shape->getBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
            if (pose == PoseKind::Hurt) tint *= glm::vec4(1.0f, 0.75f, 0.72f, 1.0f);
            parts.clear();
            CharacterPoser::pose(mr.mesh, pose, t, width, mr.held, parts);
            for (const auto& p : parts) batchFor(p.mesh, 0, "", seeThrough).instances.push_back({world * p.local, tint});
            if (mr.castShadow) addShadow(pos + glm::vec3(0, 0.03f, 0), (mr.mesh == "creature" ? 0.75f : 0.5f) * scale.x, 0.45f);
            return;
        }

        const int variant = std::clamp(mr.variant, 0, MeshLibrary::variantCount(mr.mesh) - 1);
        const std::string& material = MeshLibrary::usesMaterial(mr.mesh) ? mr.material : std::string();
        Batch& batch = batchFor(mr.mesh, variant, material, seeThrough);
        batch.instances.push_back({world, tint});
        if (mr.castShadow && !seeThrough) {
            const float r = batch.mesh->radius() * std::max(scale.x, scale.z);
            if (isFlyingItem(mr.mesh)) {
                // Items in flight: a smaller, fainter blob on the ground below them.
                const float h = std::max(pos.y, 0.0f);
                addShadow({pos.x, 0.03f, pos.z}, r / (1.0f + 0.3f * h), 0.35f / (1.0f + 0.5f * h));
            } else {
                addShadow(pos + glm::vec3(0, 0.03f, 0), r * 1.15f, 0.42f);
            }
        }
    });
}

void Renderer::render(Scene* scene, int width, int height, double time) {
    stats_ = {};
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    glm::mat4 view, proj;
    glm::vec3 eye;
    float farClip = 120.0f;
    if (Camera* cam = scene ? Camera::main(*scene) : nullptr) {
        view = cam->view();
        proj = cam->projection(aspect);
        eye = cam->object().position();
        farClip = cam->farClip;
    } else {
        eye = {0.0f, 14.0f, -14.0f};
        // Mirrored in x so that +x is on the right, as through a Camera.
        view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
        proj = glm::perspective(glm::radians(50.0f), aspect, 0.3f, farClip);
    }
    const glm::mat4 viewProj = proj * view;

    if (scene) {
        collect(*scene, time);
    } else {
        for (auto& [key, batch] : batches_) batch.instances.clear();
        shadows_.clear();
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors the right-handed world, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    lit_->use();
    lit_->set("uViewProj", viewProj);
    lit_->set("uSunDir", kSunDir);
    lit_->set("uSunColor", kSunColor);
    lit_->set("uSkyLight", kSkyLight);
    lit_->set("uGroundLight", kGroundLight);
    lit_->set("uFogColor", kHorizon);
    lit_->set("uCameraPos", eye);
    const float fogEnd = std::min(farClip, 90.0f);
    lit_->set("uFog", glm::vec4(fogEnd * 0.45f, fogEnd, 0.85f, 0.0f));

    auto drawBatch = [&](Batch& b) {
        if (b.instances.empty()) return;
        b.mesh->draw(b.instances);
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += static_cast<int>(b.instances.size());
        stats_.triangles += static_cast<long>(b.instances.size()) * b.mesh->vertexCount() / 3;
    };
    for (auto& [key, b] : batches_)
        if (!b.seeThrough && !(getenv("XNOGROUND") && key.find("ground")!=std::string::npos) && !(getenv("XONLYGROUND") && key.find("ground")==std::string::npos)) drawBatch(b);

    // The sky goes after the opaque meshes, where the depth buffer is still clear: far fewer
    // pixels to shade than a full-screen pass first.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky_->use();
    sky_->set("uInvViewProj", glm::inverse(viewProj));
    sky_->set("uCameraPos", eye);
    sky_->set("uZenith", kZenith);
    sky_->set("uHorizon", kHorizon);
    glBindVertexArray(skyVao_);
    if (!getenv("XNOSKY")) glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    lit_->use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!shadows_.empty() && !getenv("XNOSHADOW")) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        shadow_->use();
        shadow_->set("uViewProj", viewProj);
        shadowMesh_->draw(shadows_);
        ++stats_.drawCalls;
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        lit_->use();
    }
    for (auto& [key, b] : batches_)
        if (b.seeThrough) drawBatch(b);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
