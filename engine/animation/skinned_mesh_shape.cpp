/*
 * Keeps blend-shape weights in a list that grows on demand: setting index 3 on an empty list makes
 * four entries, the first three 0. Negative indices are ignored.
 */
#include "engine/animation/skinned_mesh_shape.h"


namespace engine {

void SkinnedMeshShape::setBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= blendShapeWeights.size()) blendShapeWeights.resize(i + 1, 0.0f);
    blendShapeWeights[i] = weight;
}

float SkinnedMeshShape::getBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

}  // namespace engine
