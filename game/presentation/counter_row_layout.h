#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace game {

// Packs the shown children of its screen rectangle into centred rows from the top down, so
// that HUD counters which come and go leave no gaps. Children keep their own sizes. With
// FitScreenWidth a row also ends before it would grow wider than the screen: side by side on a
// landscape screen, one under another on a portrait one. With FillWidth the children stand one
// under another instead, each as wide as the rectangle (a list).
class CounterRowLayout : public engine::Component {
public:
    float Spacing = 10.0f;     // between two children of a row
    float RowSpacing = 10.0f;  // between two rows
    int PerRow = 4;            // children in a full row
    bool FitScreenWidth = false;
    bool FillWidth = false;

    static void describe(engine::FieldList<CounterRowLayout>& f) {
        f.field("Spacing", &CounterRowLayout::Spacing);
        f.field("RowSpacing", &CounterRowLayout::RowSpacing);
        f.field("PerRow", &CounterRowLayout::PerRow);
        f.field("FitScreenWidth", &CounterRowLayout::FitScreenWidth);
        f.field("FillWidth", &CounterRowLayout::FillWidth);
    }

    // Places the children now; runs on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
