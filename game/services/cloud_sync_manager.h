// CloudSyncManager: a dirty flag and a push request to the network sender,
// optionally after every save of the store. The flag is cleared and the push
// reported as done only once the sender confirms that the server took it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class CloudSyncManager : public eng::Node {
    ENG_CLASS(CloudSyncManager, eng::Node)

public:
    bool auto_push_on_save = false;
    bool debug_print = true;

    bool is_dirty() const { return dirty_; }
    void mark_dirty();
    void clear_dirty();
    // Both arguments are accepted and not used.
    void push_now(const std::string& mode_name = "default", const eng::Dictionary& extra_payload = {});
    void pull_now(const std::string& mode_name = "default", const eng::Dictionary& extra_payload = {});
    bool is_push_in_flight() const { return pushing_; }

    // The sender's answer to a push.
    void request_json_finished(const std::string& operation, bool ok, const eng::Dictionary& response);

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void set_dirty(bool value);
    void finish_push(bool ok, const eng::Dictionary& payload);

    bool dirty_ = false;
    bool pushing_ = false;
    std::uint64_t changes_ = 0;          // grows with every mark_dirty
    std::uint64_t changes_at_push_ = 0;  // what the push in flight covers
};

}  // namespace game::services
