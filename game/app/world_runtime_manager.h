// WorldRuntimeManager: one of the runtime owners. A registry of the ten
// content worlds (title, family, generator route, tags, style hints) with one
// active world and its payload, plus a small in-memory record per world of
// the last result and the recent categories, words and pictures.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::app {

class WorldRuntimeManager : public eng::Node {
    ENG_CLASS(WorldRuntimeManager, eng::Node)

public:
    static constexpr const char* kVersion = "WORLD_RUNTIME_GLOBAL_AAA_V1";
    static constexpr const char* kWorldLanguage = "language_world";
    static constexpr std::size_t kMaxRecent = 24;

    WorldRuntimeManager();

    bool debug_prints = true;

    void register_world(const std::string& world_id, const std::string& title, const std::string& family,
                        const std::string& generator_route, const eng::Array& tags);
    eng::Dictionary set_active_world(const std::string& world_id, const eng::Dictionary& extra_payload = {});
    eng::Dictionary build_payload_for_world(const std::string& world_id, const eng::Dictionary& extra_payload = {}) const;
    void remember_world_result(const std::string& world_id, const eng::Dictionary& result);
    std::string get_active_world_id() const { return active_id_; }
    eng::Dictionary get_active_payload() const { return active_payload_; }
    eng::Dictionary get_registered_worlds() const { return definitions_; }
    eng::Dictionary get_world_memory(const std::string& world_id) const;
    bool is_world_registered(const std::string& world_id) const;
    bool is_world_enabled(const std::string& world_id) const;
    void set_world_enabled(const std::string& world_id, bool enabled);
    void clear_world_runtime_memory(const std::string& world_id = "");

    // Trimmed, lower-cased, then through the alias table.
    static std::string normalize_world_id(const std::string& world_id);

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void register_default_worlds();
    eng::Dictionary payload_for(const std::string& normalized_id, const eng::Dictionary& extra_payload) const;
    void log_line(const std::string& line) const;

    bool started_ = false;
    eng::Dictionary definitions_;  // id -> definition
    std::string active_id_ = kWorldLanguage;
    eng::Dictionary active_payload_;
    eng::Dictionary memory_;   // id -> {last_result, last_updated_ms}
    eng::Dictionary recents_;  // id -> {categories, words, images}
};

}  // namespace game::app
