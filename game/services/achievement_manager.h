// AchievementManager: achievement definitions with a progress count and an
// unlocked flag each. An unlock pays the achievement reward, plays the
// applause and is recorded by the analytics queue. Kept in the save store
// under "achievement_definitions", "achievement_progress" and
// "achievement_unlocked".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class AchievementManager : public eng::Node {
    ENG_CLASS(AchievementManager, eng::Node)

public:
    AchievementManager();

    void register_achievement(const std::string& achievement_id, const eng::Dictionary& definition);
    void increment_progress(const std::string& achievement_id, std::int64_t amount = 1);
    void set_progress(const std::string& achievement_id, std::int64_t value);
    void unlock_now(const std::string& achievement_id);

    bool is_unlocked(const std::string& achievement_id) const;
    std::int64_t get_progress(const std::string& achievement_id) const;
    eng::Dictionary get_definition(const std::string& achievement_id) const;
    eng::Dictionary get_all_definitions() const { return definitions_; }
    eng::Array get_unlocked_ids() const;

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void register_builtin();
    void restore();
    void update_progress(const std::string& achievement_id, std::int64_t value);
    void unlock(const std::string& achievement_id);
    void save_state();

    eng::Dictionary definitions_;
    eng::Dictionary progress_;
    eng::Dictionary unlocked_;
};

}  // namespace game::services
