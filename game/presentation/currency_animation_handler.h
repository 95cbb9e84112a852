#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Flies a handful of coin images from CoinParent to CoinTarget when a level is complete, then
// has the coin text refreshed. The coins are made once and reused by every flight.
class CurrencyAnimationHandler : public engine::Component {
public:
    static inline CurrencyAnimationHandler* instance = nullptr;

    // Each coin leaves this much later than the one before.
    static constexpr double kCoinSpacing = 0.04;
    static constexpr double kFlightTime = 1.0;

    engine::SceneObject* CoinPrefab = nullptr;
    int CoinTotalCreation = 4;
    engine::SceneObject* CoinParent = nullptr;
    engine::SceneObject* CoinTarget = nullptr;
    std::vector<engine::SceneObject*> Coins;

    static void describe(engine::FieldList<CurrencyAnimationHandler>& f) {
        f.field("CoinPrefab", &CurrencyAnimationHandler::CoinPrefab);
        f.field("CoinTotalCreation", &CurrencyAnimationHandler::CoinTotalCreation);
        f.field("CoinParent", &CurrencyAnimationHandler::CoinParent);
        f.field("CoinTarget", &CurrencyAnimationHandler::CoinTarget);
    }

    void CreateGems();
    // Positions are local: the start around CoinParent's pivot, the target in CoinTarget's space.
    void RunGemAnimation(glm::vec3 InitialPosition, glm::vec3 TargetPos, glm::vec3 InitialScale,
                         glm::vec3 FinalScale);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::Routine HideCoinTimeDelay(engine::SceneObject* coin, double seconds);
    engine::Routine RefreshCoinTextTimeDelay(double seconds);
};

}  // namespace game
