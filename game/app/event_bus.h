// EventBus: the process-wide carrier of named events. Subscribers register an
// owner object and the name of one of its methods; publishing calls that
// method on every live subscriber, each with its own copy of the payload.
// The bus keeps the last 300 publications as a debug log.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"

namespace game::app {

class EventBus : public eng::Node {
    ENG_CLASS(EventBus, eng::Node)

    static constexpr std::size_t kMaxDebugLogSize = 300;

    // False when the event name is blank, the owner is missing or it does not
    // declare `callback_name`. A blank id becomes "event:owner id:callback".
    bool subscribe(const std::string& event_name, eng::Object* listener_owner, const std::string& callback_name,
                   const std::string& listener_id = "");
    // The id is compared exactly, untrimmed. True when an entry was removed.
    bool unsubscribe(const std::string& event_name, const std::string& listener_id);
    void clear_owner(eng::Object* listener_owner);
    void publish(const std::string& event_name, const eng::Dictionary& payload = {});

    bool has_subscribers(const std::string& event_name) const;
    int get_subscriber_count(const std::string& event_name) const;
    eng::PackedStringArray get_registered_events() const;
    // Records {"event", "time_ms", "payload"}, oldest first.
    eng::Array get_debug_log() const;
    void clear_debug_log();

private:
    static void bind_members(eng::ClassInfo& c);

    struct ListenerEntry {
        std::string id;
        eng::ObjectId owner = 0;
        std::string callback;
    };
    using ListenerList = std::vector<ListenerEntry>;

    ListenerList* find_list(const std::string& event_name);
    const ListenerList* find_list(const std::string& event_name) const;

    // Event names in the order they became keys; a key stays once made.
    std::vector<std::pair<std::string, ListenerList>> listeners_;
    std::deque<eng::Dictionary> debug_log_;
};

}  // namespace game::app
