#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// How much of an image shows: fillAmount 0..1 of its width, height or turn.
enum class FillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A picture drawn in its object's screen rectangle. Picture names are those of PictureLibrary;
// pictures with a border (panels, bars) are nine-sliced so their corners keep their shape.
class IconImage : public Component {
public:
    std::string picture = "white";
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // rgb tint, a = opacity
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    // Horizontal: from the right; vertical: from the top; radial: counter-clockwise.
    bool fillReversed = false;
    // Nine-slice corner size relative to the picture's own border (1 = the painted size / 2).
    float cornerScale = 1.0f;
    // Keeps the picture's aspect inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    // When set, pointer hits stop here and do not reach buttons drawn below.
    bool raycastTarget = false;

    static void describe(FieldList<IconImage>& f) {
        f.field("picture", &IconImage::picture);
        f.field("color", &IconImage::color);
        f.field("fillMethod", &IconImage::fillMethod);
        f.field("fillAmount", &IconImage::fillAmount);
        f.field("fillReversed", &IconImage::fillReversed);
        f.field("cornerScale", &IconImage::cornerScale);
        f.field("preserveAspect", &IconImage::preserveAspect);
        f.field("raycastTarget", &IconImage::raycastTarget);
    }

    float opacity() const { return color.a; }
    void setOpacity(float a) { color.a = a; }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
