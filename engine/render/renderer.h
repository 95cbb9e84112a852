#pragma once

#include "engine/render/gpu_mesh.h"
#include "engine/render/shader_program.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class MeshRenderer;

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;    // distinct (mesh kind, variant, material) groups drawn
    int instances = 0;
    long triangles = 0;
};

// Draws a scene's MeshRenderers with the GL context current: a sky gradient, the meshes
// instanced (one draw per mesh kind and material), soft blob shadows, then see-through meshes.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the bound framebuffer of `width` x `height` pixels. `time` drives idle motion
    // of characters without an animator. A null scene draws the sky alone.
    void render(Scene* scene, int width, int height, double time);
    const RenderStats& stats() const { return stats_; }

private:
    struct Batch {
        GpuMesh* mesh = nullptr;
        bool seeThrough = false;
        std::vector<MeshInstance> instances;
    };

    GpuMesh& meshFor(const std::string& kind, int variant, const std::string& material);
    Batch& batchFor(const std::string& kind, int variant, const std::string& material, bool seeThrough);
    void collect(Scene& scene, double time);
    void addShadow(const glm::vec3& at, float radius, float strength);

    std::unique_ptr<ShaderProgram> lit_, shadow_, sky_;
    GLuint skyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::map<std::string, Batch> batches_;
    std::vector<MeshInstance> shadows_;
    std::unique_ptr<GpuMesh> shadowMesh_;
    RenderStats stats_;
};

}  // namespace engine
