/*
 * Serves the add, subtract and check events for the current world's counts and keeps the HUD
 * counters in step. A handler first resolves the ID through lookUp, then lets
 * ResourcesCalculationScript change or read the store; after a change ShowCurrencyData reads the
 * count back and redraws, so the store stays the one source. The counters are made in onStart but
 * the handlers are added in onEnable, so a change can be stored while no counter exists yet.
 */
#include "game/economy/resources_currency_script.h"

#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_calculation_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/save_resources_show_script.h"

#include <algorithm>
#include <map>

namespace game {

void ResourcesCurrencyScript::onEnable() {
    handlers_.add<&ResourcesCurrencyScript::AddCurrencyFunction>(addcurrency);
    handlers_.add<&ResourcesCurrencyScript::SubCurrencyFunction>(subcurrency);
    handlers_.add<&ResourcesCurrencyScript::CurrencyGreater>(currencygreatercheck);
}

void ResourcesCurrencyScript::onStart() {
    // The template and the counters' parent start hidden; ShowCurrencyData switches the parent on
    // at the first count that is not 0.
    if (CurrencyShowObject) CurrencyShowObject->setActive(false);
    if (SpawnParent) SpawnParent->object().setActive(false);
    const int count = resourcedatascript ? static_cast<int>(resourcedatascript->resourceData.size()) : 0;
    if (!resourcedatascript) warnOnce("catalogue", "ResourcesCurrencyScript has no resourcedatascript");
    warnOnDuplicateSaveNames();

    if (CurrencyShowObject && SpawnParent) {
        engine::SceneObject& parent = SpawnParent->object();
        for (int id = 0; id < count; ++id) {
            engine::SceneObject& copy =
                engine::copyTemplate(*CurrencyShowObject, parent.position(), parent.rotation(), &parent);
            copy.setActive(false);
            auto* counter = copy.getComponent<SaveResourcesShowScript>();
            if (!counter) warnOnce("counter script", "CurrencyShowObject carries no SaveResourcesShowScript");
            // A null goes in as well: the position in this list is the resource ID, and skipping
            // one would shift the counters after it.
            saveresourcesshowscript.push_back(counter);
            // Has to follow the push_back, as ShowCurrencyData ignores an ID the list does not
            // reach yet.
            ShowCurrencyData(id);
        }
    } else if (count > 0) {
        warnOnce("counters", "ResourcesCurrencyScript lacks CurrencyShowObject or SpawnParent; no HUD counters");
    }
    for (int id = 0; id < count; ++id) addcurrency.raise(id, TempData);
}

void ResourcesCurrencyScript::warnOnce(const std::string& key, const std::string& message) {
    warnings_(key, object().name + ": " + message);
}

void ResourcesCurrencyScript::warnOnDuplicateSaveNames() {
    if (!resourcedatascript) return;
    // Two resources with one save name would share one stored count.
    std::map<std::string, int> firstWith;
    const auto& entries = resourcedatascript->resourceData;
    for (std::size_t id = 0; id < entries.size(); ++id) {
        const ResourceData* d = entries[id].resourceData;
        if (!d) continue;
        // emplace leaves an existing name alone, so `it` points at the first ID that used it. The
        // warning key holds only the name: if IDs 0, 2 and 5 share one, just the pair 0 and 2 is
        // reported.
        auto [it, fresh] = firstWith.emplace(d->ResourcesSaveName, static_cast<int>(id));
        if (!fresh)
            warnOnce("same" + d->ResourcesSaveName, "resources " + std::to_string(it->second) + " and " +
                                                        std::to_string(id) + " share the save name '" +
                                                        d->ResourcesSaveName + "'");
    }
}

bool ResourcesCurrencyScript::lookUp(int ID, ResourceData*& data, int& world) {
    if (!GameControllerScript::Instance) {
        warnOnce("world", "no GameControllerScript: counts are left untouched");
        return false;
    }
    if (!resourcedatascript) {
        warnOnce("catalogue", "ResourcesCurrencyScript has no resourcedatascript");
        return false;
    }
    // dataOf also turns away negative IDs, which is why ShowCurrencyData tests only the upper end
    // before it indexes.
    data = resourcedatascript->dataOf(ID);
    if (!data) return false;
    world = GameControllerScript::Instance->WordID;
    return true;
}

void ResourcesCurrencyScript::AddCurrencyFunction(int ID, int Amount) {
    ResourceData* data = nullptr;
    int world = 0;
    if (!lookUp(ID, data, world)) return;
    ResourcesCalculationScript::AddCurrencyData(gameStore(*this), world, data->ResourcesSaveName, Amount, ID);
    // Comes after the store write, since the counter's value is read back from the store.
    ShowCurrencyData(ID);
}

// Does not refuse an amount above the count: taking 30 from 20 stores 0, and the counter then
// hides. A caller that must not overspend has to ask currencygreatercheck first.
void ResourcesCurrencyScript::SubCurrencyFunction(int ID, int Amount) {
    ResourceData* data = nullptr;
    int world = 0;
    if (!lookUp(ID, data, world)) return;
    ResourcesCalculationScript::SubCurrencyData(gameStore(*this), world, data->ResourcesSaveName, Amount, ID);
    ShowCurrencyData(ID);
}

bool ResourcesCurrencyScript::CurrencyGreater(int ID, int CheckValue) {
    ResourceData* data = nullptr;
    int world = 0;
    if (!lookUp(ID, data, world)) return false;
    // Equality passes: a count of 50 covers a check for 50.
    return ResourcesCalculationScript::CurrencyGreaterCheck(gameStore(*this), world, data->ResourcesSaveName,
                                                            CheckValue);
}

void ResourcesCurrencyScript::ShowCurrencyData(int ID) {
    ResourceData* data = nullptr;
    int world = 0;
    if (!lookUp(ID, data, world)) return;
    // Before the start-up has made the counters there is nothing to refresh.
    if (ID >= static_cast<int>(saveresourcesshowscript.size())) return;
    SaveResourcesShowScript* counter = saveresourcesshowscript[static_cast<std::size_t>(ID)];
    if (!counter) return;

    const int count =
        gameStore(*this).getInt(ResourcesCalculationScript::CountKey(world, data->ResourcesSaveName), 0);
    if (count == 0) {
        // Only this counter hides at 0; the parent stays as it is for the others.
        counter->object().setActive(false);
        return;
    }
    if (SpawnParent) SpawnParent->object().setActive(true);
    counter->object().setActive(true);
    counter->ValueSet(data->Icon, ResourcesCalculationScript::currencyConvert(static_cast<float>(count)));
}

std::string ResourcesCurrencyScript::CurrencyConvert(float value) {
    return ResourcesCalculationScript::currencyConvert(value);
}

}  // namespace game
