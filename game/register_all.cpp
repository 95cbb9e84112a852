/*
 * Lists by hand the classes and resources that the game hands to the engine, so that content can
 * refer to them by name. registerAll is the way in and runs registerEverything once, which fills
 * the engine's shared registries and libraries and passes the class registries on to
 * registerClasses. Each entry there ties a C++ type to a text key, so a new class needs both its
 * header included above and its entry below. The work must be finished before content is read,
 * because a key has to be present when it is looked up.
 */
#include "game/register_all.h"

#include "engine/audio/clip_library.h"
#include "engine/content/engine_classes.h"
#include "engine/content/scene_checks.h"
#include "engine/core/class_registry.h"
#include "engine/render/mesh_library.h"
#include "engine/ui/picture_library.h"
#include "game/core/delegate_script.h"
#include "game/core/fade_panel_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_manager.h"
#include "game/core/level_complete_manager.h"
#include "game/core/loading.h"
#include "game/core/splash_script.h"
#include "game/core/static_variable_script.h"
#include "game/core/update_script.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/creatures/creature_set_up_check.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/economy/auto_hide_script.h"
#include "game/economy/collected_item_move_script.h"
#include "game/economy/convert_resource.h"
#include "game/economy/particle_script.h"
#include "game/economy/pooling_data.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_amount_show_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_id_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/economy/resources_weapon_required_script.h"
#include "game/economy/save_resources_show_script.h"
#include "game/economy/scale_data.h"
#include "game/economy/tree_get_trigger_script.h"
#include "game/economy/weapon_required_resource_script.h"
#include "game/guidance/arrow_look_at_target.h"
#include "game/guidance/guide_marker.h"
#include "game/guidance/hint_arrow.h"
#include "game/guidance/look_at_camera_forward.h"
#include "game/guidance/look_at_script.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/guidance/on_boarding_script.h"
#include "game/guidance/step_hint.h"
#include "game/player/camera_follow.h"
#include "game/player/character_animation_script.h"
#include "game/player/character_foot_step_script.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/player/character_sound_script.h"
#include "game/player/character_trigger_script.h"
#include "game/player/character_weapon_script.h"
#include "game/player/health_cues.h"
#include "game/player/held_weapon_script.h"
#include "game/player/cave_open_call.h"
#include "game/player/upgrade_cheer.h"
#include "game/player/weapon_data.h"
#include "game/presentation/assign_multiple_position.h"
#include "game/presentation/assign_multiple_scale_on_start.h"
#include "game/presentation/audio_source_script.h"
#include "game/presentation/button_refusal_feedback.h"
#include "game/presentation/counter_row_layout.h"
#include "game/presentation/currency_animation_handler.h"
#include "game/presentation/game_currency_handler.h"
#include "game/presentation/game_look.h"
#include "game/presentation/game_models.h"
#include "game/presentation/game_pictures.h"
#include "game/presentation/game_sounds.h"
#include "game/presentation/harvest_end_effect.h"
#include "game/presentation/health_readout.h"
#include "game/presentation/notice_bubble.h"
#include "game/presentation/payment_notice.h"
#include "game/presentation/object_disable_script.h"
#include "game/presentation/on_enable_disable.h"
#include "game/presentation/rotate_script.h"
#include "game/presentation/save_area_fiter_script.h"
#include "game/presentation/scale_up_script.h"
#include "game/presentation/settings_buttons.h"
#include "game/presentation/shake_object_script.h"
#include "game/presentation/sounds_manager.h"
#include "game/presentation/tween_animation_system.h"
#include "game/presentation/ui_manager.h"
#include "game/presentation/vibration_data.h"
#include "game/save/game_data.h"
#include "game/save/level_info.h"
#include "game/save/level_manager.h"
#include "game/stations/cave_script.h"
#include "game/stations/convert_item_move_script.h"
#include "game/stations/end_trigger_script.h"
#include "game/stations/fire_place_show_resources_script.h"
#include "game/stations/ground_build_script.h"
#include "game/stations/ground_required_script.h"
#include "game/stations/ground_trigger_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"
#include "game/stations/weapon_scale_up_script.h"
#include "game/stations/weapon_upgrade_building_script.h"

namespace game {

namespace {

// A new component or data asset is added here, under its subsystem, by the name content files use.
void registerClasses(engine::ComponentRegistry& components, engine::AssetRegistry& assets) {
    // core
    components.add<DelegateScript>("DelegateScript");
    // The template argument selects the type and the string is the key, and the compiler does not
    // compare the two. Renaming a class therefore need not touch its key, while changing a key
    // cuts off content that still uses the old one.
    components.add<FadePanelScript>("FadePanelScript");
    components.add<GameControllerScript>("GameControllerScript");
    // UIManager takes its start and reset events from this manager and reaches the next two
    // managers through its pointers. A scene without a GameManager gets an error in the log and a
    // HUD whose screens do not switch.
    components.add<GameManager>("GameManager");
    components.add<GameOverManager>("GameOverManager");
    components.add<LevelCompleteManager>("LevelCompleteManager");
    components.add<Loading>("Loading");
    components.add<SplashScript>("SplashScript");
    components.add<StaticVariableScript>("StaticVariableScript");
    components.add<UpdateScript>("UpdateScript");
    // save
    components.add<GameData>("GameData");
    components.add<LevelInfo>("LevelInfo");
    // UIManager::onStart subscribes to this class's level event to show the level number, so a
    // scene with that HUD needs this component as well.
    components.add<LevelManager>("LevelManager");
    // player
    components.add<CameraFollow>("CameraFollow");
    components.add<CharacterAnimationScript>("CharacterAnimationScript");
    components.add<CharacterFootStepScript>("CharacterFootStepScript");
    components.add<CharacterHealthScript>("CharacterHealthScript");
    components.add<CharacterMovementScript>("CharacterMovementScript");
    components.add<CharacterSoundScript>("CharacterSoundScript");
    components.add<CharacterTriggerScript>("CharacterTriggerScript");
    components.add<CharacterWeaponScript>("CharacterWeaponScript");
    components.add<HealthCues>("HealthCues");
    components.add<UpgradeCheer>("UpgradeCheer");
    components.add<CaveOpenCall>("CaveOpenCall");
    components.add<HeldWeaponScript>("HeldWeaponScript");
    // creatures
    components.add<AIHealthScript>("AIHealthScript");
    components.add<AIMovementScript>("AIMovementScript");
    // The helper variants have keys of their own; an entry for AIHealthScript or AIMovementScript
    // does not make the matching helper class available.
    components.add<HelperAIHealthScript>("HelperAIHealthScript");
    components.add<HelperAIMovementScript>("HelperAIMovementScript");
    // economy
    components.add<AutoHideScript>("AutoHideScript");
    components.add<CollectedItemMoveScript>("CollectedItemMoveScript");
    components.add<ParticleScript>("ParticleScript");
    components.add<PoolingScript>("PoolingScript");
    components.add<ResourceAmountShowScript>("ResourceAmountShowScript");
    components.add<ResourceIDScript>("ResourceIDScript");
    components.add<ResourcesCurrencyScript>("ResourcesCurrencyScript");
    components.add<ResourcesDataScript>("ResourcesDataScript");
    components.add<ResourcesHealthScript>("ResourcesHealthScript");
    // Not to be confused with WeaponRequiredResourceScript below: the two keys share their words
    // in another order but name different classes.
    components.add<ResourcesWeaponRequiredScript>("ResourcesWeaponRequiredScript");
    components.add<SaveResourcesShowScript>("SaveResourcesShowScript");
    components.add<TreeGetTriggerScript>("TreeGetTriggerScript");
    components.add<WeaponRequiredResourceScript>("WeaponRequiredResourceScript");
    // stations
    components.add<CaveScript>("CaveScript");
    components.add<ConvertItemMoveScript>("ConvertItemMoveScript");
    components.add<EndTriggerScript>("EndTriggerScript");
    components.add<FirePlaceShowResourcesScript>("FirePlaceShowResourcesScript");
    components.add<GroundBuildScript>("GroundBuildScript");
    components.add<GroundRequiredScript>("GroundRequiredScript");
    components.add<GroundTriggerScript>("GroundTriggerScript");
    components.add<SpendAndGetFoodTriggerScript>("SpendAndGetFoodTriggerScript");
    components.add<WeaponScaleUpScript>("WeaponScaleUpScript");
    components.add<WeaponUpgradeBuildingScript>("WeaponUpgradeBuildingScript");
    // guidance
    components.add<Arrow_Look_At_Target>("Arrow_Look_At_Target");
    components.add<HintArrow>("HintArrow");
    components.add<GuideMarker>("GuideMarker");
    components.add<LookAtScript>("LookAtScript");
    // A different class from LookAtScript in the entry above. The keys differ just in their
    // underscores, so a slip in content names the other component instead of an unknown one.
    components.add<Look_At_Script>("Look_At_Script");
    components.add<MetalOnBoardingScript>("MetalOnBoardingScript");
    components.add<OnBoardingScript>("OnBoardingScript");
    components.add<StepHint>("StepHint");
    // presentation
    components.add<AssignMultiplePosition>("AssignMultiplePosition");
    components.add<AssignMultipleScaleOnStart>("AssignMultipleScaleOnStart");
    components.add<AudioSourceScript>("AudioSourceScript");
    components.add<ButtonRefusalFeedback>("ButtonRefusalFeedback");
    components.add<CounterRowLayout>("CounterRowLayout");
    components.add<CurrencyAnimationHandler>("CurrencyAnimationHandler");
    components.add<GameCurrencyHandler>("GameCurrencyHandler");
    components.add<HarvestEndEffect>("HarvestEndEffect");
    components.add<HealthReadout>("HealthReadout");
    components.add<NoticeBubble>("NoticeBubble");
    components.add<PaymentNotice>("PaymentNotice");
    components.add<ObjectDisableScript>("ObjectDisableScript");
    components.add<OnEnableDisable>("OnEnableDisable");
    components.add<RotateScript>("RotateScript");
    components.add<SaveAreaFiterScript>("SaveAreaFiterScript");
    components.add<ScaleUpScript>("ScaleUpScript");
    components.add<SettingsButtons>("SettingsButtons");
    // Registered in its own right although it also serves as a base class, so content can use a
    // plain shake. A subclass needs an entry of its own, and its describe has to call
    // ShakeObjectScript::describe to keep the base fields.
    components.add<ShakeObjectScript>("ShakeObjectScript");
    // The class keeps one static instance, which the manager created last takes over, so code that
    // goes through instance reaches just one of several.
    components.add<SoundsManager>("SoundsManager");
    // This component also answers the messages PlayAnimation and StopAnimation; those names are
    // matched as text in its onMessage and are separate from the key given here.
    components.add<TweenAnimationSystem>("TweenAnimationSystem");
    components.add<UIManager>("UIManager");
    // data assets
    assets.add<WeaponData>("WeaponData");
    // Data assets go to their own registry, not to components. They hold values for components to
    // point at and derive from engine::DataAsset, as VibrationData does, rather than from
    // engine::Component.
    assets.add<ConvertResource>("ConvertResource");
    assets.add<PoolingData>("PoolingData");
    assets.add<ResourceData>("ResourceData");
    assets.add<ResourcesHealthData>("ResourcesHealthData");
    assets.add<ScaleData>("ScaleData");
    // ShakeObjectScript reads its duration, distance and delay from an asset of this type. When
    // its pointer is null, the shake logs a warning and just returns the object to its rest
    // position.
    assets.add<VibrationData>("VibrationData");
}

// Has no guard against running twice, so it must be reached through registerAll and not called
// directly.
void registerEverything() {
    engine::registerEngineClasses(engine::ComponentRegistry::shared());
    registerClasses(engine::ComponentRegistry::shared(), engine::AssetRegistry::shared());
    // Hands over the function's address; the check is stored for later and does not run here, when
    // no scene has been read yet.
    engine::SceneChecks::shared().add(&CreatureSetUpCheck::run);
    registerGameModels(engine::MeshLibrary::shared());
    // Goes into the same MeshLibrary as the models and after them, so the models are already in
    // place when the look is added.
    registerGameLook(engine::MeshLibrary::shared());
    registerGameSounds(engine::ClipLibrary::shared());
    registerGamePictures(engine::PictureLibrary::shared());
}

}  // namespace

void registerAll() {
    // A local static is initialised once, and other threads arriving meanwhile wait for it to
    // finish. The comma expression runs the registration, discards its void result and yields
    // true. If the registration throws, the static stays uninitialised and the next call starts
    // the whole list again. registerEverything must not call registerAll, since re-entering the
    // initialisation is undefined behaviour.
    static const bool done = (registerEverything(), true);
    (void)done;
}

}  // namespace game
