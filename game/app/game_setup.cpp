/*
 * Registers the game's classes and brings the game up to the point where the launcher scene stands
 * in the tree. Startup runs in a fixed order: the content folder is checked, classes are
 * registered, intro pictures are requested, services are installed, and the launcher is loaded and
 * added. Registration comes ahead of the services and the scene so that lookups by class or
 * packaged path can already succeed. A failure is logged and reported to the caller as false.
 */
#include "game/app/game_setup.h"

#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/app/background_manager.h"
#include "game/app/event_bus.h"
#include "game/app/export_release_manager.h"
#include "game/app/global_services.h"
#include "game/app/intro_controller.h"
#include "game/app/main_game_controller.h"
#include "game/app/mobile_runtime_optimizer.h"
#include "game/app/mobile_ux_polish_manager.h"
#include "game/app/placeholder_screen.h"
#include "game/app/qbk_game_kernel.h"
#include "game/app/qbk_bg2.h"
#include "game/app/qbk_bg_2.h"
#include "game/app/qbk_hud_bridge.h"
#include "game/app/qbk_launcher.h"
#include "game/app/qbk_root.h"
#include "game/app/review_runtime.h"
#include "game/app/reward_feedback_overlay.h"
#include "game/app/runtime_warmup_manager.h"
#include "game/app/starlingmoor_extraction_bridge.h"
#include "game/app/ui_blocker_killer.h"
#include "game/app/world_runtime_manager.h"
#include "game/board/puzzle_board.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/i18n/flag_service.h"
#include "game/i18n/i18n_core.h"
#include "game/intro/intro_classes.h"
#include "game/intro/intro_picture_nodes.h"
#include "game/intro/older_intro_classes.h"
#include "game/legacy/legacy_classes.h"
#include "game/lessons/lesson_engines.h"
#include "game/pictures/picture_library.h"
#include "game/server/server_classes.h"
#include "game/services/daily_loop_manager.h"
#include "game/services/economy_authority.h"
#include "game/services/save_store.h"
#include "game/session/puzzle_session_manager.h"
#include "game/review/review_classes.h"
#include "game/wordhelp/wordhelp_classes.h"

namespace game::app {

void register_app_classes() {
    // The initialiser of a static local runs once, so later calls do nothing. No registration
    // function called in here may call register_app_classes() itself, because re-entering that
    // initialiser is undefined behaviour.
    static const bool registered = [] {
        using eng::class_registry::register_class;
        // The strings in braces are packaged paths under which the class can also be found. They
        // are matched as text elsewhere, so renaming a C++ class must not change them.
        register_class<QBKLauncher>({"qbk_launcher"});
        register_class<QBKRoot>();
        register_class<dictionary::GlobalVisualDictionaryEngine>({"scripts/GlobalVisualDictionaryEngine"});
        register_class<QBKGameKernel>();
        register_class<QBKHudBridge>();
        // Two separate classes whose names and paths differ only by an underscore; swapping them
        // would still compile.
        register_class<QbkBg2>({"qbk_bg2"});
        register_class<QbkBg_2>({"qbk_bg_2"});
        register_class<BackgroundManager>();
        register_class<IntroController>({"scripts/IntroController"});
        register_class<MainGameController>({"scripts/MainGameController"});
        // Components that the home controller attaches by their packaged paths.
        register_class<MobileRuntimeOptimizer>({"runtime/mobile/MobileRuntimeOptimizer"});
        // This path, the two after it and the mobile one above are the four runtime owners that
        // ExportReleaseManager looks for. Changing a spelling on one side only turns into release
        // blockers.
        register_class<RuntimeWarmupManager>({"runtime/startup/RuntimeWarmupManager"});
        register_class<WorldRuntimeManager>({"runtime/worlds/WorldRuntimeManager"});
        register_class<ReviewRuntime>({"runtime/review/ReviewRuntime"});
        register_class<ExportReleaseManager>({"runtime/release/ExportReleaseManager"});
        register_class<MobileUXPolishManager>({"scripts/MobileUXPolishManager"});
        register_class<StarlingmoorExtractionBridge>({"scripts/StarlingmoorExtractionBridge"});
        register_class<UIBlockerKiller>({"scripts/UIBlockerKiller"});
        register_class<services::DailyLoopManager>({"scripts/DailyLoopManager"});
        register_class<services::EconomyAuthority>();
        register_class<i18n::QBKFlagService>();
        register_class<i18n::I18NCore>();
        // Registered like the others, whatever its name suggests.
        register_class<i18n::I18nService_DISABLED>();
        // Also on the release check's list of required components, under exactly this path.
        register_class<hub::StarlingmoorGameController>({"scripts/StarlingmoorGameController"});
        register_class<PlaceholderScreen>();
        register_class<EventBus>({"core/EventBus"});
        register_class<services::SaveManager>({"core/SaveManager"});
        // From here on the modules register their own classes, each through one function, except
        // intro, which has a second one for its older classes.
        board::register_board_classes();
        intro::register_intro_classes();
        session::register_session_classes();
        generator::register_generator_classes();
        lessons::register_lessons_classes();
        pictures::register_picture_classes();
        server::register_server_classes();
        register_reward_feedback_class();
        wordhelp::register_wordhelp_classes();
        review::register_review_classes();
        legacy::register_legacy_classes();
        intro::register_older_intro_classes();
        return true;
    }();
    (void)registered;
}

// Returns false when the content folder has a fault or the launcher cannot be built. In both cases
// no launcher has been added to the tree.
bool create_game(eng::SceneTree& tree) {
    // Tested first, so with a faulty content folder nothing has been registered, requested or
    // installed yet.
    if (const std::optional<std::string> fault = eng::files::content_root_fault()) {
        eng::log::error("[QBKLauncher] " + *fault);
        return false;
    }
    register_app_classes();
    // The intro's background decodes on a worker while the services start.
    intro::request_first_frame_pictures(QBKLauncher::INTRO_SCENE_PATH);
    // Installed before the launcher scene is created, so its nodes can find the services from the
    // start.
    install_global_services(tree);
    std::shared_ptr<eng::PackedScene> scene = eng::load_scene(kLauncherScenePath);
    // A scene that did not load and one that gave no node both end up as a null launcher and share
    // one message. The services installed above stay in the tree in that case.
    eng::Node* launcher = scene ? scene->instantiate() : nullptr;
    if (launcher == nullptr) {
        eng::log::error(std::string("[QBKLauncher] Launcher scene could not be loaded: ") + kLauncherScenePath);
        return false;
    }
    tree.get_root()->add_child(launcher);
    tree.set_current_scene(launcher);
    return true;
}

}  // namespace game::app
