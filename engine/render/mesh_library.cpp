/*
 * Registers mesh kinds and maps animator state names to poses. add() stores a kind and indexes it
 * by name; build() looks it up through find() and runs its shape function. Lookups that miss give
 * null, the marker or Idle instead of failing.
 */
#include "engine/render/mesh_library.h"

#include "engine/core/log.h"

namespace engine {
namespace {

MeshData marker() {
    MeshBuilder b(113);
    // The centre's height equals the half size, so the crate stands on its origin, from y 0 to
    // 0.5.
    b.box({0, 0.25f, 0}, glm::vec3(0.25f), glm::vec3(0.95f, 0.4f, 0.75f));
    return b.take(0.3f);
}

}  // namespace

MeshLibrary& MeshLibrary::shared() {
    static MeshLibrary library;
    return library;
}

bool MeshLibrary::add(MeshKind kind) {
    const char* refusal = kind.name.empty()       ? "needs a name"
                          : kind.variants < 1     ? "needs at least one variant"
                          : index_.count(kind.name) ? "is already added"
                                                    : nullptr;
    if (refusal) {
        log::error("mesh kind \"" + kind.name + "\" " + refusal);
        return false;
    }
    // Each kind has its own allocation, so the pointers in index_ survive the vector growing.
    kinds_.push_back(std::make_unique<MeshKind>(std::move(kind)));
    // `kind` is moved from by now, so the name is read from the stored one.
    index_.emplace(kinds_.back()->name, kinds_.back().get());
    return true;
}

const MeshKind* MeshLibrary::find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

std::vector<std::string> MeshLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(kinds_.size());
    for (const auto& k : kinds_) out.push_back(k->name);
    return out;
}

MeshData MeshLibrary::build(std::string_view name, int variant, std::string_view material) const {
    const MeshKind* kind = find(name);
    if (!kind || !kind->build) return marker();
    return kind->build(variant, material);
}

void MeshLibrary::addPose(std::string stateName, PoseKind pose) { poses_[std::move(stateName)] = pose; }

PoseKind MeshLibrary::poseFor(std::string_view stateName) const {
    const auto it = poses_.find(stateName);
    return it == poses_.end() ? PoseKind::Idle : it->second;
}

}  // namespace engine
