#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <vector>

namespace engine {

// The blend-shape weights of a character's mesh, by index. The renderer reads shape 0 as
// the body's width.
class SkinnedMeshShape : public Component {
public:
    std::vector<float> blendShapeWeights;

    static void describe(FieldList<SkinnedMeshShape>& f) { f.field("blendShapeWeights", &SkinnedMeshShape::blendShapeWeights); }

    void setBlendShapeWeight(int index, float weight);
    // 0 for a shape that was never set.
    float getBlendShapeWeight(int index) const;
};

}  // namespace engine
