/*
 * Holds the ordered table of named node factories and the loop that turns it into live nodes in
 * the scene tree. The loop walks the table from top to bottom, so a row's position decides when
 * its node is made and added. A name the tree already knows is left alone, so the install can run
 * again on the same tree. A row that fails is logged and passed over, and the rows after it still
 * run.
 */
#include "game/app/global_services.h"

#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/app/event_bus.h"
#include "game/i18n/i18n_service.h"
#include "game/server/global_session_sync.h"
#include "game/server/qbk_client.h"
#include "game/server/request_signer_v1.h"
#include "game/server/security_manager.h"
#include "game/services/accessibility_settings.h"
#include "game/services/ai_message_engine.h"
#include "game/services/achievement_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/cloud_sync_manager.h"
#include "game/services/content_manager.h"
#include "game/services/guidance_manager.h"
#include "game/services/mascot_manager.h"
#include "game/services/play_session.h"
#include "game/services/question_manager.h"
#include "game/services/reward_manager.h"
#include "game/services/save_store.h"
#include "game/services/speech_director.h"
#include "game/services/subtitle_manager.h"
#include "game/services/user_profile_manager.h"
#include "game/services/voice_router.h"

namespace game::app {

// Built on the first call; later calls return the same object, so a reference to it stays valid.
// The rows hold factories, not nodes: nothing is constructed until install_global_services calls
// create, and each call of a factory makes a fresh node. Moving a row changes the start-up order.
const std::vector<GlobalServiceEntry>& global_service_table() {
    static const std::vector<GlobalServiceEntry> table = {
        {"EventBus", [] { return static_cast<eng::Node*>(new EventBus()); }},
        {"SaveManager", [] { return static_cast<eng::Node*>(new services::SaveManager()); }},
        {"QbkI18nService", [] { return static_cast<eng::Node*>(new i18n::I18nService()); }},
        {"AudioManager", [] { return static_cast<eng::Node*>(new services::AudioManager()); }},
        {"AccessibilitySettings", [] { return static_cast<eng::Node*>(new services::AccessibilitySettings()); }},
        {"SubtitleManager", [] { return static_cast<eng::Node*>(new services::SubtitleManager()); }},
        {"VoiceRouter", [] { return static_cast<eng::Node*>(new services::VoiceRouter()); }},
        {"SpeechDirector", [] { return static_cast<eng::Node*>(new services::SpeechDirector()); }},
        {"RewardManager", [] { return static_cast<eng::Node*>(new services::RewardManager()); }},
        {"UserProfileManager", [] { return static_cast<eng::Node*>(new services::UserProfileManager()); }},
        {"Session", [] { return static_cast<eng::Node*>(new services::SessionManager()); }},
        {"VoiceBootstrap", [] { return static_cast<eng::Node*>(new services::VoiceBootstrap()); }},
        {"AnalyticsManager", [] { return static_cast<eng::Node*>(new services::AnalyticsManager()); }},
        {"AchievementManager", [] { return static_cast<eng::Node*>(new services::AchievementManager()); }},
        {"CloudSyncManager", [] { return static_cast<eng::Node*>(new services::CloudSyncManager()); }},
        {"ContentManager", [] { return static_cast<eng::Node*>(new services::ContentManager()); }},
        {"QuestionManager", [] { return static_cast<eng::Node*>(new services::QuestionManager()); }},
        {"AIMessageEngine", [] { return static_cast<eng::Node*>(new services::AIMessageEngine()); }},
        {"GuidanceManager", [] { return static_cast<eng::Node*>(new services::GuidanceManager()); }},
        {"MascotManager", [] { return static_cast<eng::Node*>(new services::MascotManager()); }},
        {"SecurityManager", [] { return static_cast<eng::Node*>(new server::SecurityManager()); }},
        {"NetworkManager", [] { return static_cast<eng::Node*>(new server::RequestSignerV1()); }},
        {"QbkClient", [] { return static_cast<eng::Node*>(new server::QbkClient()); }},
        {"QBK_GlobalSessionSync", [] { return static_cast<eng::Node*>(new server::GlobalSessionSync()); }},
    };
    return table;
}

int install_global_services(eng::SceneTree& tree) {
    int added = 0;
    for (const GlobalServiceEntry& entry : global_service_table()) {
        // Checked before the factory runs, so no second node is constructed for a name that is
        // taken. Such a row does not count as added: a repeat call that finds all the names
        // present returns 0.
        if (tree.get_global(entry.name) != nullptr) continue;
        // Calling an empty std::function throws, so a row without a factory is turned into null
        // here and takes the same warning path as a factory that returns null.
        eng::Node* service = entry.create ? entry.create() : nullptr;
        if (service == nullptr) {
            eng::log::warning("[GlobalServices] Service could not be made: " + entry.name);
            continue;
        }
        if (tree.add_global(entry.name, service)) {
            ++added;
        } else {
            eng::log::warning("[GlobalServices] Service could not be added: " + entry.name);
            // The tree did not take the node, so it still belongs to this function and would leak
            // if it were not freed here.
            service->free();
        }
    }
    return added;
}

}  // namespace game::app
