#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// An arrow that points at its target; the metal guide aims every enabled arrow through TargetSet.
class Arrow_Look_At_Target : public engine::Component {
public:
    using TargetSetDelegate = engine::Event<void(engine::SceneObject* target)>;
    static inline TargetSetDelegate TargetSet;

    engine::SceneObject* Target = nullptr;

    static void describe(engine::FieldList<Arrow_Look_At_Target>& f) {
        f.field("Target", &Arrow_Look_At_Target::Target);
    }

    void SetTargetFunction(engine::SceneObject* target) { Target = target; }
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
