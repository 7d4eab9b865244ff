// AnalyticsManager: a queue of event records (events, screens, errors), kept
// in the save store under "analytics_queue" and capped at max_queue_size.
// A flush hands the queue to the network sender as one batch; the records
// leave the queue only once the sender reports that the server took them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class AnalyticsManager : public eng::Node {
    ENG_CLASS(AnalyticsManager, eng::Node)

public:
    static constexpr const char* kSaveKey = "analytics_queue";

    bool enabled = true;
    bool auto_persist = true;
    std::int64_t max_queue_size = 500;

    void track_event(const std::string& event_name, const eng::Dictionary& data = {});
    void track_screen(const std::string& screen_name, const eng::Dictionary& data = {});
    void track_error(const std::string& error_name, const eng::Dictionary& data = {});

    eng::Array get_queue() const { return queue_; }
    std::int64_t queue_size() const { return std::int64_t(queue_.size()); }
    void clear_queue();
    // True when a batch was handed to the sender. An empty queue emits
    // analytics_flushed(0); without a sender, or while a batch is out, the
    // queue stays as it is.
    bool flush_to_network();
    bool is_flush_in_flight() const { return flushing_; }
    void set_enabled(bool value) { enabled = value; }
    void refresh_context();

    // The sender's answer to a flush.
    void request_json_finished(const std::string& operation, bool ok, const eng::Dictionary& response);

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Dictionary make_record(const char* type, const std::string& name, const eng::Dictionary& data);
    void append(eng::Dictionary record);
    void persist();

    eng::Array queue_;
    std::size_t in_flight_ = 0;  // records at the front of the queue that the batch out holds
    std::size_t batch_size_ = 0;
    bool flushing_ = false;
    std::string session_id_;
    std::string user_id_;
    std::string locale_ = "en";
};

}  // namespace game::services
