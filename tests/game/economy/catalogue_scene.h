/*
 * Builds a scene for testing the resource catalogue and its pop-ups, and offers two pixel
 * measurements to compare. The constructor fills three resource assets, build then creates camera,
 * world targets, UI templates and finally the catalogue, which receives raw pointers to the assets
 * and templates. The fixture owns the assets and the scene owns the rest, so the fixture must
 * outlive any scene built from it. A test can hold the result of projected against drawnPivot to
 * see whether a pop-up is drawn over its target.
 */
#pragma once

#include "engine/audio/clip_library.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "game/economy/auto_hide_script.h"
#include "game/economy/resource_amount_show_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_data_script.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace acre_test {

// A world with a camera, two targets, a UI canvas and a catalogue of three resources whose
// pop-ups live in a rectangle that is neither at the canvas origin nor the size of the screen.
struct CatalogueScene {
    // Each asset sits in its own allocation, so the raw pointers given to the catalogue stay valid
    // even if this vector moves its elements.
    std::vector<std::unique_ptr<game::ResourceData>> data;
    game::ResourcesDataScript* catalogue = nullptr;
    engine::SceneObject* amountTemplate = nullptr;
    engine::SceneObject* groundTemplate = nullptr;
    engine::TextLabel* weaponTemplate = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* tree = nullptr;
    engine::SceneObject* rock = nullptr;

    CatalogueScene() {
        auto clip = [](const char* n) { return engine::ClipLibrary::shared().find(n); };
        const char* icons[] = {"wood", "stone", "metal_ore"};
        const char* messages[] = {"Axe needed", "Pickaxe level 2 needed", "Pickaxe level 3 needed"};
        // The arrays are read in parallel, so index 1 is the stone icon with the level 2 message.
        // The icon name also serves as the save name.
        for (int i = 0; i < 3; ++i) {
            auto d = std::make_unique<game::ResourceData>();
            d->Icon = icons[i];
            d->WeaponRequiredText = messages[i];
            d->ResourcesSaveName = icons[i];
            data.push_back(std::move(d));
        }
        // The sound lists differ on purpose of coverage: resource 0 has two hit clips plus collect
        // and use clips, resource 1 has a single hit clip, and resource 2 has none.
        data[0]->ResourcesHitSound = {clip("hit_wood"), clip("hit_stone")};
        data[0]->ResourceCollectSound = {clip("collect")};
        data[0]->ResourceUseSound = {clip("spend")};
        data[1]->ResourcesHitSound = {clip("hit_stone")};
    }

    // Builds the scene; `totalSpawn` pre-made texts of each kind.
    void build(engine::Scene& s, int totalSpawn) {
        // The pointers set from here on are overwritten by each build, so they refer to the scene
        // built last.
        auto& cam = s.createObject("Camera");
        cam.localPosition = {0.0f, 3.0f, -10.0f};
        camera = &cam.addComponent<engine::Camera>();
        tree = &s.createObject("Tree");
        // Tree and rock differ in side, height and depth as seen from the camera, at 15 and 18
        // units along z, so they project to different pixels.
        tree->localPosition = {2.0f, 1.0f, 5.0f};
        rock = &s.createObject("Rock");
        rock->localPosition = {-3.0f, 0.0f, 8.0f};

        auto& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::ScreenRect>().stretch();

        // Built before the catalogue, so it is enabled (and then hidden by it) first.
        amountTemplate = &s.createObject("AmountTemplate", &canvas);
        amountTemplate->addComponent<engine::ScreenRect>().place({0.5f, 0.5f}, {120.0f, 50.0f});
        auto& show = amountTemplate->addComponent<game::ResourceAmountShowScript>();
        auto& text = s.createObject("Amount", amountTemplate);
        text.addComponent<engine::ScreenRect>().place({0.3f, 0.5f}, {70.0f, 50.0f});
        show.AmountShowText = &text.addComponent<engine::TextLabel>();
        auto& icon = s.createObject("Icon", amountTemplate);
        icon.addComponent<engine::ScreenRect>().place({0.8f, 0.5f}, {40.0f, 40.0f});
        show.Icon = &icon.addComponent<engine::IconImage>();

        auto& weapon = s.createObject("WeaponTemplate", &canvas);
        weapon.addComponent<engine::ScreenRect>().place({0.0f, 1.0f}, {300.0f, 60.0f}, {15.0f, -5.0f});
        weaponTemplate = &weapon.addComponent<engine::TextLabel>();
        weapon.addComponent<game::AutoHideScript>().HideTime = 1.5f;

        groundTemplate = &s.createObject("GroundTemplate", &canvas);

        auto& popups = s.createObject("Popups", &canvas);
        auto& parentRect = popups.addComponent<engine::ScreenRect>();
        // The offset parent matters: a screen pixel used directly as a position inside this
        // rectangle would land in the wrong place, which a parent filling the canvas would hide.
        parentRect.place({0.25f, 0.75f}, {300.0f, 200.0f}, {10.0f, -20.0f});

        auto& holder = s.createObject("Catalogue");
        catalogue = &holder.addComponent<game::ResourcesDataScript>();
        // The key of each entry is the icon name, and entry order equals the order of data, so
        // index 0 is wood in both.
        for (auto& d : data) catalogue->resourceData.push_back({d->Icon, d.get()});
        catalogue->ShowAmountText = amountTemplate;
        catalogue->ParentObject = &parentRect;
        catalogue->TotalSpawn = totalSpawn;
        catalogue->WeaponLevelRequiredText = weaponTemplate;
        catalogue->GroundBuildSound = engine::ClipLibrary::shared().find("build");
        catalogue->GroundBuyAmountShow = groundTemplate;
    }

    // The pixel at which the main camera sees `o`, and the pixel of `entry`'s pivot as drawn.
    glm::vec2 projected(const engine::SceneObject& o) const {
        // The depth in z is dropped. Both measurements use a default Screen, which keeps them in
        // the same pixel space.
        const glm::vec3 p = camera->worldToScreenPoint(o.position(), engine::Screen{}.size());
        return {p.x, p.y};
    }
    static glm::vec2 drawnPivot(engine::Scene& s, const engine::SceneObject& entry) {
        engine::UiLayout layout;
        // The layout is computed afresh for each call, so the answer reflects where the entry
        // stands now.
        layout.compute(s, engine::Screen{});
        const engine::UiNode* n = layout.find(entry);
        // An entry without a layout node yields -1000000 in both coordinates, far from any real
        // pixel, so a comparison fails instead of dereferencing null.
        return n ? n->pixel({0.0f, 0.0f}) : glm::vec2(-1e6f);
    }
};

}  // namespace acre_test
