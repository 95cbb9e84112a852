/*
 * Keeps mesh kinds by name, builds their shapes on request and maps animator state names to poses.
 * add() hands each accepted kind to kinds_, which owns it, while index_ holds the pointers that
 * find() and build() look up; poseFor() walks poseWords_ in the order added.
 */
#include "engine/render/mesh_library.h"

#include "engine/core/log.h"

#include <cctype>

namespace engine {
namespace {

MeshData marker() {
    MeshBuilder b(113);
    b.box({0, 0.25f, 0}, glm::vec3(0.25f), glm::vec3(0.95f, 0.4f, 0.75f));
    return b.take(0.3f);
}

// Only the haystack is lowered, so the word must already be lower case. An empty word matches any
// name.
bool containsWord(std::string_view haystack, std::string_view word) {
    if (word.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + word.size() <= haystack.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(haystack[i + j])) == word[j];
        if (same) return true;
    }
    return false;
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
    // Each kind has its own allocation, so pointers from find() survive the vector growing. The
    // name is read back from there because the parameter has been moved from.
    kinds_.push_back(std::make_unique<MeshKind>(std::move(kind)));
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

void MeshLibrary::addPoseWord(PoseWord word) { poseWords_.push_back(std::move(word)); }

// Earlier words win: with "attack" added before "run", RunAttack takes the pose of attack.
PoseKind MeshLibrary::poseFor(std::string_view stateName) const {
    for (const PoseWord& w : poseWords_)
        if (containsWord(stateName, w.word)) return w.pose;
    return PoseKind::Idle;
}

}  // namespace engine
