#include "game/services/achievement_manager.h"

#include <algorithm>

#include "game/services/analytics_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/reward_manager.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

struct BuiltinAchievement {
    const char* id;
    std::int64_t target;
    const char* category;
};

constexpr BuiltinAchievement kBuiltin[] = {
    {"first_puzzle", 1, "puzzle"},
    {"ten_puzzles", 10, "puzzle"},
    {"first_correct_answer", 1, "question"},
    {"hundred_coins", 100, "economy"},
};

constexpr const char* kDefinitionsKey = "achievement_definitions";
constexpr const char* kProgressKey = "achievement_progress";
constexpr const char* kUnlockedKey = "achievement_unlocked";

std::int64_t target_of(const eng::Dictionary& definition) { return definition.get("target", 1).to_int(); }

}  // namespace

AchievementManager::AchievementManager() { register_builtin(); }

void AchievementManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::register_achievement, &AchievementManager::register_achievement, {"achievement_id", "definition"});
    c.method(contract::increment_progress, &AchievementManager::increment_progress, {"achievement_id", "amount"}, {1});
    c.method(contract::set_progress, &AchievementManager::set_progress, {"achievement_id", "value"});
    c.method(contract::unlock_now, &AchievementManager::unlock_now, {"achievement_id"});
    c.method(contract::is_unlocked, &AchievementManager::is_unlocked, {"achievement_id"});
    c.method(contract::get_progress, &AchievementManager::get_progress, {"achievement_id"});
    c.method(contract::get_definition, &AchievementManager::get_definition, {"achievement_id"});
    c.method(contract::get_all_definitions, &AchievementManager::get_all_definitions);
    c.method(contract::get_unlocked_ids, &AchievementManager::get_unlocked_ids);
    c.signal(contract::achievement_unlocked, {"achievement_id", "achievement_data"});
    c.signal(contract::achievement_progressed, {"achievement_id", "current_value", "target_value"});
}

void AchievementManager::register_builtin() {
    for (const BuiltinAchievement& row : kBuiltin) {
        const std::string id = row.id;
        register_achievement(id, eng::Dictionary{{"title_key", "achievement." + id + ".title"},
                                                 {"description_key", "achievement." + id + ".desc"},
                                                 {"target", row.target},
                                                 {"category", row.category}});
    }
}

void AchievementManager::_ready() { restore(); }

void AchievementManager::restore() {
    if (auto saved = load_saved_record(*this, kDefinitionsKey); saved && !saved->empty()) definitions_ = *saved;
    if (auto saved = load_saved_record(*this, kProgressKey)) progress_ = *saved;
    if (auto saved = load_saved_record(*this, kUnlockedKey)) unlocked_ = *saved;
    for (const auto& [id, definition] : definitions_) {
        if (!progress_.has(id)) progress_.set(id, 0);
        if (!unlocked_.has(id)) unlocked_.set(id, false);
    }
}

void AchievementManager::register_achievement(const std::string& achievement_id, const eng::Dictionary& definition) {
    if (achievement_id.empty()) return;
    definitions_.set(achievement_id, definition);
    if (!progress_.has(achievement_id)) progress_.set(achievement_id, 0);
    if (!unlocked_.has(achievement_id)) unlocked_.set(achievement_id, false);
}

void AchievementManager::increment_progress(const std::string& achievement_id, std::int64_t amount) {
    update_progress(achievement_id, get_progress(achievement_id) + amount);
}

void AchievementManager::set_progress(const std::string& achievement_id, std::int64_t value) {
    update_progress(achievement_id, std::max<std::int64_t>(value, 0));
}

void AchievementManager::update_progress(const std::string& achievement_id, std::int64_t value) {
    if (!definitions_.has(achievement_id) || is_unlocked(achievement_id)) return;
    progress_.set(achievement_id, value);
    const std::int64_t target = target_of(definitions_.get(achievement_id).as_dictionary());
    emit_signal(contract::achievement_progressed, achievement_id, value, target);
    if (value >= target) unlock(achievement_id);
    save_state();
}

void AchievementManager::unlock_now(const std::string& achievement_id) {
    if (!definitions_.has(achievement_id)) return;
    unlock(achievement_id);
    save_state();
}

void AchievementManager::unlock(const std::string& achievement_id) {
    if (is_unlocked(achievement_id)) return;
    unlocked_.set(achievement_id, true);
    emit_signal(contract::achievement_unlocked, achievement_id, get_definition(achievement_id));
    if (auto* rewards = find_global<RewardManager>(*this, RewardManager::kGlobalName)) {
        rewards->give_achievement_reward(achievement_id);
    }
    if (auto* audio = find_global<AudioManager>(*this, AudioManager::kGlobalName)) audio->play_sfx("applause");
    if (auto* analytics = find_global<AnalyticsManager>(*this, contract::analytics_manager_global)) {
        analytics->track_event("achievement_unlocked", eng::Dictionary{{"achievement_id", achievement_id}});
    }
}

void AchievementManager::save_state() {
    save_values(*this, eng::Dictionary{{kDefinitionsKey, definitions_}, {kProgressKey, progress_}, {kUnlockedKey, unlocked_}});
}

bool AchievementManager::is_unlocked(const std::string& achievement_id) const {
    return unlocked_.get(achievement_id, false).to_bool();
}

std::int64_t AchievementManager::get_progress(const std::string& achievement_id) const {
    return progress_.get(achievement_id, 0).to_int();
}

eng::Dictionary AchievementManager::get_definition(const std::string& achievement_id) const {
    const eng::Variant definition = definitions_.get(achievement_id);
    return definition.is_dictionary() ? definition.as_dictionary() : eng::Dictionary();
}

eng::Array AchievementManager::get_unlocked_ids() const {
    eng::Array ids;
    for (const auto& [id, flag] : unlocked_) {
        if (flag.to_bool()) ids.push_back(id);
    }
    return ids;
}

}  // namespace game::services
