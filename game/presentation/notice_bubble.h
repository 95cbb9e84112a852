#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace engine {
class TextLabel;
}

namespace game {

// A short message over the character. Say() writes it and shows the bubble again from the
// start; the bubble's own AutoHideScript hides it a moment later.
class NoticeBubble : public engine::Component {
public:
    engine::TextLabel* Text = nullptr;

    static void describe(engine::FieldList<NoticeBubble>& f);

    void Say(const std::string& text);
};

}  // namespace game
