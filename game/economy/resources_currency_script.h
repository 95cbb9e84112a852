#pragma once

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "engine/core/warn_once.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/ui/screen_rect.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class ResourceData;
class ResourcesDataScript;
class SaveResourcesShowScript;

// The stored counts of the current world behind three class-wide events, and one HUD counter
// per resource ID that follows every change.
class ResourcesCurrencyScript : public engine::Component {
public:
    using AddCurrency = engine::Event<void(int ID, int Amount)>;
    using SubCurrency = engine::Event<void(int ID, int Amount)>;
    using CurrencyGreterCheck = engine::Event<bool(int ID, int Amount)>;

    static inline AddCurrency addcurrency;
    static inline SubCurrency subcurrency;
    // False when nothing serves it, so nobody pays with a count that was never checked.
    static inline CurrencyGreterCheck currencygreatercheck;

    ResourcesDataScript* resourcedatascript = nullptr;
    engine::SceneObject* CurrencyShowObject = nullptr;
    engine::ScreenRect* SpawnParent = nullptr;
    std::vector<SaveResourcesShowScript*> saveresourcesshowscript;  // index = resource ID
    int TempData = 1000;

    static void describe(engine::FieldList<ResourcesCurrencyScript>& f) {
        f.field("resourcedatascript", &ResourcesCurrencyScript::resourcedatascript);
        f.field("CurrencyShowObject", &ResourcesCurrencyScript::CurrencyShowObject);
        f.field("SpawnParent", &ResourcesCurrencyScript::SpawnParent);
        f.field("TempData", &ResourcesCurrencyScript::TempData);
    }

    void AddCurrencyFunction(int ID, int Amount);
    void SubCurrencyFunction(int ID, int Amount);
    bool CurrencyGreater(int ID, int CheckValue);
    void ShowCurrencyData(int ID);
    static std::string CurrencyConvert(float value);

protected:
    void onEnable() override;
    void onStart() override;

private:
    // The resource's data and the current world number; false (with one warning) when either
    // is missing, in which case no count is touched.
    bool lookUp(int ID, ResourceData*& data, int& world);
    void warnOnce(const std::string& key, const std::string& message);
    void warnOnDuplicateSaveNames();

    engine::WarnOnce warnings_;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
