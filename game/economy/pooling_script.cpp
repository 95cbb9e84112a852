/*
 * Copies templates up front into fixed pools and answers spawn events by handing the copies out in
 * turn. buildPools fills the lists kept in the shared PoolingData and ConvertResource assets, plus
 * the apple list held here. A resource request goes through poolingOf to find the assets, take to
 * pick the next copy and SetResourcePosition to place and show it; items that travel get their
 * path last. Because the assets are shared between worlds, onDestroy empties the lists this object
 * filled.
 */
#include "game/economy/pooling_script.h"

#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/economy/collected_item_move_script.h"
#include "game/stations/convert_item_move_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <algorithm>
#include <utility>

namespace game {

void PoolingScript::onCreate() { buildPools(); }

void PoolingScript::onEnable() { subscribe(); }

void PoolingScript::onDestroy() {
    // The lists hold plain pointers to copies made in this scene, so they must not linger in the
    // shared assets. The first copy serves as the mark of ownership: a front that differs from the
    // recorded one means the list has been refilled since.
    for (const Filled& f : filled_) {
        // Another world may already have refilled the list; leave its copies alone.
        if (f.list->empty() || f.list->front() != f.first) continue;
        f.list->clear();
        *f.counter = 0;
    }
    filled_.clear();
}

void PoolingScript::subscribe() {
    handlers_.add<&PoolingScript::ParticleSpawnF>(ParticleSpawnFunction);
    handlers_.add<&PoolingScript::CollectItemSpawnF>(CollectItemSpawnFunction);
    handlers_.add<&PoolingScript::ConvertResourceSpawnF>(ConvertResourceSpawnFunction);
    handlers_.add<&PoolingScript::GrabParticleSpawnF>(GrabParticleSpawnFunction);
    handlers_.add<&PoolingScript::HitParticleSpawnF>(HitParticleSpawnFunction);
    handlers_.add<&PoolingScript::AppleSpawnF>(AppleSpawnFunction);
}

namespace {
void hide(engine::SceneObject* o) {
    if (o) o->setActive(false);
}
}  // namespace

// A count of 0 or less leaves an empty pool without a warning, while a missing template warns.
// filled_ keeps the addresses of list and counter, so both must stay where they are until
// onDestroy has run.
void PoolingScript::fill(std::vector<engine::SceneObject*>& list, int& counter, engine::SceneObject* original,
                         int count, engine::SceneObject* parent, const char* what) {
    // The lists live in shared assets and may still hold an earlier world's copies.
    list.clear();
    counter = 0;
    if (count <= 0) return;
    if (!original) {
        warnOnce(std::string("template:") + what, std::string("PoolingScript: no template for ") + what +
                                                      "; that pool stays empty");
        return;
    }
    list.reserve(static_cast<std::size_t>(count));
    // Without a parent the copies start at the world origin; glm takes w first, so this quaternion
    // means no rotation.
    const glm::vec3 position = parent ? parent->position() : glm::vec3(0.0f);
    const glm::quat rotation = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
        list.push_back(&engine::copyTemplateInto(scene(), *original, parent, &position, &rotation));
    filled_.push_back(Filled{&list, &counter, list.front()});
}

// An entry's position in tempspawneffectdatastore is the Index used in requests, so reordering
// entries changes which resource a caller gets. An entry without poolingdata is skipped but keeps
// its number. If two entries name the same asset, the later fill replaces the earlier list.
void PoolingScript::buildPools() {
    filled_.clear();
    for (const TempSpawnEffectDataStore& entry : tempspawneffectdatastore) {
        PoolingData* p = entry.poolingdata;
        if (!p) continue;
        hide(p->ParticleObject);
        hide(p->CollectedItemObject);
        hide(p->HitEffectParticle);
        if (ConvertResource* c = p->convertResource) {
            hide(c->ConvertResourcesObject);
            hide(c->GrabbingItem);
            fill(c->ConvertResourcesStoreObject, c->ConvertResourcesIndexCount, c->ConvertResourcesObject,
                 c->TotalConveryResourcesSpawn, entry.ResourceParent, "converted items");
            // fill stores addresses of returned references, so no item is null here, though the
            // component may be absent. Bodies are prepared while building, before an item is
            // handed out.
            for (engine::SceneObject* item : c->ConvertResourcesStoreObject)
                if (auto* move = item->getComponent<ConvertItemMoveScript>()) move->prepareBody();
            fill(c->GrabbingStoreObject, c->GrabbingItemCounter, c->GrabbingItem, c->GrabbingParticleTotalSpawn,
                 entry.ResourceParent, "pick-up effects");
        }
        fill(p->ParticleStoreObject, p->IndexCount, p->ParticleObject, p->TotalSpawn, entry.ResourceParent,
             "harvest-drop flights");
        fill(p->HitEffectParticleStoreObject, p->HitEffectParticleIndexCount, p->HitEffectParticle,
             p->TotalHitEffectParticle, entry.ResourceParent, "hit effects");
        fill(p->CollectedItemStoreObject, p->CollectItemIndexCount, p->CollectedItemObject, p->TotalCollectedItem,
             entry.ResourceParent, "spent items");
    }
    hide(AppleObject);
    fill(AppleItemStoreObject, AppleIndexCount, AppleObject, TotalAppleSpawn, AppleSpawnParent, "apples");
}

// Places the copy before showing it, so code that runs on enabling finds it at its new spot.
void PoolingScript::SetResourcePosition(engine::SceneObject& Obj, const engine::SceneObject& Pos) {
    Obj.setPosition(Pos.position());
    Obj.setRotation(Pos.rotation());
    Obj.setActive(true);
}

// A negative or too large Index and an entry without poolingdata all give null, which the callers
// take as nothing to spawn.
PoolingData* PoolingScript::poolingOf(int Index, const char* what) {
    if (Index >= 0 && Index < static_cast<int>(tempspawneffectdatastore.size()))
        if (PoolingData* p = tempspawneffectdatastore[static_cast<std::size_t>(Index)].poolingdata) return p;
    warnOnce(std::string("resource:") + what + std::to_string(Index),
             std::string("PoolingScript: no pools for resource ") + std::to_string(Index) + " (" + what + ")");
    return nullptr;
}

// Hands out copies in a ring without asking whether the next one is still in use: with 10 copies,
// the 11th request gets the first again. Pool size therefore limits how many can be seen at once.
// A request that fails returns before the counter moves.
engine::SceneObject* PoolingScript::take(std::vector<engine::SceneObject*>& list, int& counter,
                                         engine::SceneObject* transform, const char* what, int Index) {
    if (list.empty()) {
        warnOnce(std::string("empty:") + what + std::to_string(Index),
                 std::string("PoolingScript: the pool of ") + what + " of resource " + std::to_string(Index) +
                     " is empty");
        return nullptr;
    }
    if (!transform) {
        warnOnce(std::string("place:") + what, std::string("PoolingScript: asked for ") + what + " with no place");
        return nullptr;
    }
    // A counter left outside the current list restarts at 0 instead of indexing past the end.
    if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
    engine::SceneObject* entry = list[static_cast<std::size_t>(counter)];
    if (++counter >= static_cast<int>(list.size())) counter = 0;
    return entry;
}

void PoolingScript::ParticleSpawnF(int Index, engine::SceneObject* transform) {
    PoolingData* p = poolingOf(Index, "harvest-drop flights");
    if (!p) return;
    if (engine::SceneObject* e = take(p->ParticleStoreObject, p->IndexCount, transform, "harvest-drop flights", Index))
        SetResourcePosition(*e, *transform);
}

void PoolingScript::CollectItemSpawnF(int Index, engine::SceneObject* transform, const Points& allpointsset) {
    PoolingData* p = poolingOf(Index, "spent items");
    if (!p) return;
    engine::SceneObject* e = take(p->CollectedItemStoreObject, p->CollectItemIndexCount, transform, "spent items", Index);
    if (!e) return;
    SetResourcePosition(*e, *transform);
    // Must follow SetResourcePosition: ListSet uses the item's own position for null points, and
    // ends a path of fewer than two points at once only if the item is active.
    if (auto* move = e->getComponent<CollectedItemMoveScript>()) move->ListSet(allpointsset);
}

void PoolingScript::ConvertResourceSpawnF(int Index, engine::SceneObject* transform, const Points& allpointsset,
                                          SpendAndGetFoodTriggerScript* spendandget) {
    PoolingData* p = poolingOf(Index, "converted items");
    if (!p) return;
    ConvertResource* c = p->convertResource;
    if (!c) {
        warnOnce("noconvert:" + std::to_string(Index),
                 "PoolingScript: resource " + std::to_string(Index) + " has no converted items");
        return;
    }
    engine::SceneObject* e =
        take(c->ConvertResourcesStoreObject, c->ConvertResourcesIndexCount, transform, "converted items", Index);
    if (!e) return;
    // With a spendandget the copy is listed in its TempObjectStore and sent off with rigidbody
    // false; without one the flag stays true.
    bool rigidbody = true;
    if (spendandget) {
        spendandget->TempObjectStore.push_back(e);
        rigidbody = false;
    }
    SetResourcePosition(*e, *transform);
    if (auto* move = e->getComponent<ConvertItemMoveScript>()) move->ListSet(allpointsset, rigidbody);
}

void PoolingScript::GrabParticleSpawnF(int Index, engine::SceneObject* transform) {
    PoolingData* p = poolingOf(Index, "pick-up effects");
    if (!p) return;
    ConvertResource* c = p->convertResource;
    if (!c) {
        warnOnce("nograb:" + std::to_string(Index),
                 "PoolingScript: resource " + std::to_string(Index) + " has no pick-up effects");
        return;
    }
    if (engine::SceneObject* e = take(c->GrabbingStoreObject, c->GrabbingItemCounter, transform, "pick-up effects", Index))
        SetResourcePosition(*e, *transform);
}

void PoolingScript::HitParticleSpawnF(int Index, engine::SceneObject* transform) {
    PoolingData* p = poolingOf(Index, "hit effects");
    if (!p) return;
    if (engine::SceneObject* e =
            take(p->HitEffectParticleStoreObject, p->HitEffectParticleIndexCount, transform, "hit effects", Index))
        SetResourcePosition(*e, *transform);
}

// Apples have a single pool outside the resource table, so -1 is passed as Index and shows up only
// in the empty-pool warning.
void PoolingScript::AppleSpawnF(engine::SceneObject* transform) {
    if (engine::SceneObject* e = take(AppleItemStoreObject, AppleIndexCount, transform, "apples", -1))
        SetResourcePosition(*e, *transform);
}

}  // namespace game
