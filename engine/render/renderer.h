#pragma once

#include "engine/render/baked_mesh.h"
#include "engine/render/character_poser.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_library.h"
#include "engine/render/shader_program.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class MeshRenderer;

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;    // distinct (mesh kind, variant, material) groups drawn
    int instances = 0;  // drawn
    int culled = 0;     // left out because they lie outside the view
    int uploads = 0;    // instance lists (or still copies laid out in world space) sent because they changed
    long triangles = 0;
};

// Draws a scene's MeshRenderers with the GL context current: one draw per mesh kind and material,
// culled to the view (copies that stood still since the last frame laid out once in world space,
// the others instanced), a sky gradient behind them, soft blob shadows, then see-through meshes.
// Figures with a silhouette colour are drawn last of the opaque meshes, their hidden part first
// as that silhouette.
class Renderer {
public:
    explicit Renderer(const MeshLibrary& library = MeshLibrary::shared());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the bound framebuffer of `width` x `height` pixels. `time` drives idle motion
    // of characters without an animator. A null scene draws the sky alone.
    void render(Scene* scene, int width, int height, double time);
    // Works a frame out without drawing it (what it places, and the copies it lays out ahead once
    // they stand still), so that a frame drawn after undrawn ones is the picture it would be had
    // every one been drawn.
    void track(Scene* scene, int width, int height, double time);
    const RenderStats& stats() const { return stats_; }

    // A tiled kind wider than this many world units is laid as several tiles, so its facets keep
    // their size however large the field.
    static constexpr float kGroundTile = 8.0f;

private:
    struct Batch {
        std::unique_ptr<GpuMesh> mesh;
        MeshData data;
        bool seeThrough = false;
        bool underlay = false;
        glm::vec4 silhouette{0.0f};  // of the figures in it; alpha 0: they show no silhouette
        std::vector<MeshInstance> instances;  // in view, for the instanced draw
        std::vector<MeshInstance> all;        // every copy placed this frame, in scene order
        std::vector<std::uint8_t> shown;      // per entry of `all`: in view
        std::vector<MeshInstance> previous;   // `all` of the last frame
        std::unique_ptr<BakedMesh> baked;
        bool drawnBaked = false;
    };

    // A frame's view, worked out with what it places.
    struct View {
        glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec4 depthRow{0.0f}, fog{0.0f};
    };
    // The steps of render(), in order.
    View beginFrame(Scene* scene, int width, int height, double time);
    void clear(int width, int height);
    void setUpShaders(const View& v);
    void drawOpaque(const View& v);
    // The figures that show a silhouette where they are hidden, and then the figures themselves.
    void drawSilhouetted(const View& v);
    void drawSky(const View& v, int width, int height);
    void drawShadows(const View& v);
    void drawSeeThrough();
    void drawInstanced(Batch& b);
    // Readies an opaque batch: whether it is drawn from its baked copy.
    bool prepareOpaque(Batch& b, const View& v);

    Batch& batchFor(const std::string& kind, int variant, const std::string& material, bool seeThrough,
                    const glm::vec4& silhouette = glm::vec4(0.0f));
    void collect(Scene& scene, double time);
    void collect(MeshRenderer& mr, double time);
    bool visible(const glm::vec3& center, float radius) const;
    // Adds an instance unless its bounds are out of view.
    void place(Batch& batch, const glm::mat4& model, const glm::vec4& tint);
    // Large tiled kinds are laid as tiles of bounded size, so that their facets stay small.
    void placeTiled(const MeshKind& kind, const std::string& material, bool seeThrough, const glm::mat4& world,
                    const glm::vec3& scale, const glm::vec4& tint);
    const MeshKind& kindOf(const std::string& name) const;
    void addShadow(const glm::vec3& at, float radius, float strength);
    // Readies the batch's baked copy, laying its copies out in world space first when they stood
    // still since the last frame; returns whether it is to be drawn so (else draw it instanced).
    bool prepareBaked(Batch& batch, const glm::vec4& depthRow, const glm::vec3& eye, float fogStart);
    void countDraw(const Batch& batch, int copies);
    // A figure's offset into its idle motion, 0..1.
    float idlePhase(const SceneObject& object);

    const MeshLibrary& library_;
    std::unique_ptr<ShaderProgram> lit_, baked_, bakedClear_, shadow_, sky_, silhouette_;
    GLuint skyVao_ = 0;
    std::map<std::string, Batch, std::less<>> batches_;
    std::string key_;  // reused while collecting, to spare an allocation per object
    std::array<glm::vec4, 6> frustum_{};
    Batch shadows_;
    RenderStats stats_;
    std::unordered_map<const SceneObject*, float> idlePhases_;
    const Scene* phasesOf_ = nullptr;
    std::vector<PosedPart> parts_;  // one figure's, reused
};

}  // namespace engine
