#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// Where text sits in its rectangle (rows top to bottom, then left to right).
enum class TextAlign : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// UTF-8 text drawn in its object's screen rectangle; '\n' breaks lines, long lines wrap at spaces.
class TextLabel : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 36.0f;  // em size in canvas units
    // When above 0, text that does not fit its rectangle at fontSize is drawn at the largest
    // size down to this one at which it does.
    float minFontSize = 0.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = true;
    bool wrap = true;
    // A dark rim keeps light text readable over the world; 0 draws none.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.08f, 0.06f, 0.05f, 0.85f};

    static void describe(FieldList<TextLabel>& f) {
        f.field("text", &TextLabel::text);
        f.field("color", &TextLabel::color);
        f.field("fontSize", &TextLabel::fontSize);
        f.field("minFontSize", &TextLabel::minFontSize);
        f.field("alignment", &TextLabel::alignment);
        f.field("bold", &TextLabel::bold);
        f.field("wrap", &TextLabel::wrap);
        f.field("outlineWidth", &TextLabel::outlineWidth);
        f.field("outlineColor", &TextLabel::outlineColor);
    }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
