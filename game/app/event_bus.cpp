/*
 * Keeps a list of listeners for each event name and calls them back by method name when that event
 * is published. Owners are stored as object ids, so they are looked up again at call time and a
 * destroyed owner is noticed instead of being called. Publishing writes the log record, emits the
 * general signal and then calls the listeners, in that order. Signal receivers and callbacks may
 * call back into the bus, which is why list pointers are fetched afresh and loops run over copies
 * or indexes.
 */
#include "game/app/event_bus.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {

// Whether the subscriber can still be called: alive and declaring the callback.
bool is_callable(eng::ObjectId owner_id, const std::string& callback) {
    eng::Object* owner = eng::object_from_id(owner_id);
    return owner != nullptr && owner->has_method(callback);
}

}  // namespace

// The trailing braces give default arguments for callers by name; they repeat the C++ defaults of
// subscribe() and publish() and have to change together with them.
void EventBus::bind_members(eng::ClassInfo& c) {
    c.method(contract::subscribe, &EventBus::subscribe,
             {"event_name", "listener_owner", "callback_name", "listener_id"}, {""});
    c.method(contract::unsubscribe, &EventBus::unsubscribe, {"event_name", "listener_id"});
    c.method(contract::clear_owner, &EventBus::clear_owner, {"listener_owner"});
    c.method(contract::publish, &EventBus::publish, {"event_name", "payload"}, {eng::Dictionary()});
    c.method(contract::has_subscribers, &EventBus::has_subscribers, {"event_name"});
    c.method(contract::get_subscriber_count, &EventBus::get_subscriber_count, {"event_name"});
    c.method(contract::get_registered_events, &EventBus::get_registered_events);
    c.method(contract::get_debug_log, &EventBus::get_debug_log);
    c.method(contract::clear_debug_log, &EventBus::clear_debug_log);
    c.signal(contract::event_published, {"event_name", "payload"});
    c.signal(contract::event_subscribed, {"event_name", "listener_id"});
    c.signal(contract::event_unsubscribed, {"event_name", "listener_id"});
}

// The pointer holds only until a new event name is added, because growing listeners_ can move
// every list.
EventBus::ListenerList* EventBus::find_list(const std::string& event_name) {
    for (auto& [name, list] : listeners_) {
        if (name == event_name) return &list;
    }
    return nullptr;
}

const EventBus::ListenerList* EventBus::find_list(const std::string& event_name) const {
    // The search itself changes nothing, so both overloads share it.
    return const_cast<EventBus*>(this)->find_list(event_name);
}

bool EventBus::subscribe(const std::string& event_name, eng::Object* listener_owner,
                         const std::string& callback_name, const std::string& listener_id) {
    // The name is trimmed for this blank test only; it is stored as given, so "win" and " win" are
    // two different events.
    if (eng::trim(event_name).empty() || listener_owner == nullptr) return false;
    if (!listener_owner->has_method(callback_name)) return false;

    std::string id = eng::trim(listener_id);
    if (id.empty()) {
        // Event "win", owner 42 and callback "on_win" give "win:42:on_win", so repeating the same
        // default subscription meets its own earlier entry below.
        id = event_name + ":" + std::to_string(listener_owner->get_instance_id()) + ":" + callback_name;
    }
    ListenerList* list = find_list(event_name);
    if (list == nullptr) {
        listeners_.emplace_back(event_name, ListenerList{});
        list = &listeners_.back().second;
    }
    const bool present = std::any_of(list->begin(), list->end(), [&](const ListenerEntry& e) { return e.id == id; });
    // An id already in this event's list counts as success: the first owner and callback stay, and
    // no signal goes out.
    if (present) return true;
    list->push_back({id, listener_owner->get_instance_id(), callback_name});
    emit_signal(contract::event_subscribed, event_name, id);
    return true;
}

bool EventBus::unsubscribe(const std::string& event_name, const std::string& listener_id) {
    ListenerList* list = find_list(event_name);
    if (list == nullptr) return false;
    // Ids are unique within one event, so at most one entry goes. The emptied list keeps its place
    // under the event name.
    const auto removed = std::erase_if(*list, [&](const ListenerEntry& e) { return e.id == listener_id; });
    if (removed == 0) return false;
    emit_signal(contract::event_unsubscribed, event_name, listener_id);
    return true;
}

void EventBus::clear_owner(eng::Object* listener_owner) {
    if (listener_owner == nullptr) return;
    const eng::ObjectId owner = listener_owner->get_instance_id();
    // Indexed, with the size read on each turn, because a signal receiver can append to listeners_
    // and invalidate iterators.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        // Copy the name: a receiver of the signal may subscribe a new event.
        const std::string event_name = listeners_[i].first;
        std::vector<std::string> removed_ids;
        std::erase_if(listeners_[i].second, [&](const ListenerEntry& e) {
            if (e.owner != owner) return false;
            removed_ids.push_back(e.id);
            return true;
        });
        // Signals wait until the erase is finished, so a receiver that queries or changes this
        // list does not disturb a running erase_if.
        for (const std::string& id : removed_ids) emit_signal(contract::event_unsubscribed, event_name, id);
    }
}

void EventBus::publish(const std::string& event_name, const eng::Dictionary& payload) {
    // Dictionaries are values: each copy below is independent of the others
    // and of the publisher's dictionary.
    debug_log_.push_back(eng::Dictionary{{"event", event_name},
                                         {"time_ms", static_cast<std::int64_t>(eng::clock::ticks_msec())},
                                         {"payload", payload}});
    while (debug_log_.size() > kMaxDebugLogSize) debug_log_.pop_front();

    // Sent even when nobody subscribed. The list is looked up only afterwards, so a listener added
    // by a receiver of this signal is still called for this publication.
    emit_signal(contract::event_published, event_name, eng::Dictionary(payload));

    const ListenerList* list = find_list(event_name);
    if (list == nullptr) return;

    // Subscribers may subscribe or unsubscribe while being called: work on a
    // snapshot, then drop only the dead entries from the list as it is now.
    const ListenerList snapshot = *list;
    std::vector<std::string> dead_ids;
    for (const ListenerEntry& entry : snapshot) {
        // Checked right before each call, since an earlier callback in this pass may have
        // destroyed this owner. An entry unsubscribed during the pass is still called, because the
        // snapshot holds it.
        if (!is_callable(entry.owner, entry.callback)) {
            dead_ids.push_back(entry.id);
            continue;
        }
        eng::object_from_id(entry.owner)->call(entry.callback, eng::Dictionary(payload));
    }
    if (dead_ids.empty()) return;
    // Looked up again: the callbacks may have added events and moved the lists.
    if (ListenerList* current = find_list(event_name)) {
        // The id alone is not enough, as a callback may have registered a live listener under a
        // dead entry's id; the second test keeps that one. These removals emit no
        // event_unsubscribed signal.
        std::erase_if(*current, [&](const ListenerEntry& e) {
            return std::find(dead_ids.begin(), dead_ids.end(), e.id) != dead_ids.end() &&
                   !is_callable(e.owner, e.callback);
        });
    }
}

bool EventBus::has_subscribers(const std::string& event_name) const {
    const ListenerList* list = find_list(event_name);
    return list != nullptr && !list->empty();
}

// Entries of destroyed owners are still counted until a publish of this event, or an unsubscribe
// by id, drops them.
int EventBus::get_subscriber_count(const std::string& event_name) const {
    const ListenerList* list = find_list(event_name);
    return list == nullptr ? 0 : static_cast<int>(list->size());
}

eng::PackedStringArray EventBus::get_registered_events() const {
    eng::PackedStringArray names;
    for (const auto& entry : listeners_) names.push_back(entry.first);
    return names;
}

eng::Array EventBus::get_debug_log() const {
    eng::Array records;
    for (const eng::Dictionary& record : debug_log_) records.push_back(record);
    return records;
}

void EventBus::clear_debug_log() { debug_log_.clear(); }

}  // namespace game::app
