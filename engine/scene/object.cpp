/*
 * Gives scene objects their runtime identity: each registers under an id, and calls and properties
 * are resolved by name through its class info. Signals go through a per-object table of
 * connections, which connect fills and an emission works from as a copy, so receivers may change
 * the table or free the emitter. Deferred work carries the id instead of a pointer and looks the
 * object up when it runs. The destructor cancels the attached suspensions first and gives up the
 * id last.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <map>

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/message_queue.h"

namespace eng {

namespace {
struct Connection {
    // Tells this connection from a later one to the same receiver, which a running emission relies
    // on.
    std::uint64_t id = 0;
    Callable receiver;
    std::uint32_t flags = 0;
};
}  // namespace

struct Object::Data {
    Dictionary meta;
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, std::vector<Connection>, std::less<>> connections;
    std::vector<std::shared_ptr<detail::Suspension>> suspensions;
    // Starts at 1, so the default id 0 is never handed out.
    std::uint64_t next_connection_id = 1;
};

Object::Object() : id_(object_registry::register_object(this)), data_(std::make_unique<Data>()) {}

// Suspensions are cancelled while the id still resolves and data_ still exists. Derived parts are
// already destroyed here, so virtual calls made on this object during cancelling reach Object's
// own versions.
Object::~Object() {
    cancel_suspensions();
    object_registry::unregister_object(id_);
}

// Built on first use and shared by all callers afterwards. The null parent makes Object the root
// of the class chain.
const ClassInfo& Object::static_class_info() {
    static const ClassInfo info = [] {
        ClassInfo c("Object", nullptr);
        bind_members(c);
        return c;
    }();
    return info;
}

void Object::bind_members(ClassInfo& c) {
    c.method("get_instance_id", &Object::get_instance_id);
    c.method("get_class", [](const Object& o) { return o.get_class(); });
    c.method("is_class", [](const Object& o, const std::string& name) { return o.is_class(name); }, {"class"});
    c.method("has_method", [](const Object& o, const std::string& name) { return o.has_method(name); }, {"method"});
    c.method("has_signal", [](const Object& o, const std::string& name) { return o.has_signal(name); }, {"signal"});
    c.method("set_meta", [](Object& o, const std::string& name, const Variant& v) { o.set_meta(name, v); },
             {"name", "value"});
    // The second list holds defaults for the trailing parameters, so a call by name may leave out
    // the fallback.
    c.method("get_meta", [](const Object& o, const std::string& name, const Variant& fallback) {
        return o.get_meta(name, fallback);
    }, {"name", "default"}, {Variant()});
    c.method("has_meta", [](const Object& o, const std::string& name) { return o.has_meta(name); }, {"name"});
    c.method("remove_meta", [](Object& o, const std::string& name) { o.remove_meta(name); }, {"name"});
}

// ---- reflection ----

bool Object::has_method(std::string_view method) const { return get_class_info().find_method(method) != nullptr; }

// Failures are logged and give an empty Variant, which a caller can't tell from a method that
// returned one.
Variant Object::callv(std::string_view method, const VariantList& args) {
    const MethodInfo* info = get_class_info().find_method(method);
    if (!info) {
        log::error("[Object] " + to_string() + " has no method '" + std::string(method) + "'");
        return {};
    }
    // A negative count means the method takes any number of arguments, so the count check is
    // skipped.
    if (info->arg_count < 0) return info->invoke(*this, args);
    const int given = int(args.size());
    const int required = info->arg_count - int(info->defaults.size());
    if (given < required || given > info->arg_count) {
        log::error("[Object] " + to_string() + "." + std::string(method) + " takes " + std::to_string(required) +
                   (required == info->arg_count ? "" : " to " + std::to_string(info->arg_count)) +
                   " arguments, got " + std::to_string(given));
        return {};
    }
    if (given == info->arg_count) return info->invoke(*this, args);
    VariantList full = args;
    // Defaults line up with the last parameters. For get_meta, arg_count is 2 with one default, so
    // required is 1; a call with one argument starts at i = 1 and appends defaults[0].
    for (int i = given; i < info->arg_count; ++i) full.push_back(info->defaults[std::size_t(i - required)]);
    return info->invoke(*this, full);
}

bool Object::has_property(std::string_view property) const {
    return get_class_info().find_property(property) != nullptr;
}

// An unknown property gives an empty Variant without a log entry.
Variant Object::get(std::string_view property) const {
    const PropertyInfo* info = get_class_info().find_property(property);
    return info ? info->getter(*this) : Variant();
}

bool Object::set(std::string_view property, const Variant& value) {
    const PropertyInfo* info = get_class_info().find_property(property);
    // A property without a setter is read-only, and the caller sees the same false as for an
    // unknown name.
    if (!info || !info->setter) return false;
    info->setter(*this, value);
    return true;
}

bool Object::has_signal(std::string_view signal) const { return get_class_info().find_signal(signal) != nullptr; }

// ---- metadata ----

void Object::set_meta(std::string_view name, Variant value) { data_->meta.set(name, std::move(value)); }
Variant Object::get_meta(std::string_view name, const Variant& fallback) const { return data_->meta.get(name, fallback); }
bool Object::has_meta(std::string_view name) const { return data_->meta.has(name); }
void Object::remove_meta(std::string_view name) { data_->meta.erase(name); }
PackedStringArray Object::get_meta_list() const { return data_->meta.keys(); }

// ---- signals ----

bool Object::connect(std::string_view signal, const Callable& receiver, std::uint32_t flags) {
    if (!has_signal(signal)) {
        log::error("[Object] " + to_string() + " has no signal '" + std::string(signal) + "' to connect to");
        return false;
    }
    if (!receiver.is_valid()) {
        log::error("[Object] connecting '" + std::string(signal) + "' of " + to_string() + " to an invalid receiver");
        return false;
    }
    // A repeated connect is refused without a log entry and leaves the flags of the first
    // connection as they were.
    if (is_connected(signal, receiver)) return false;
    auto it = data_->connections.find(signal);
    if (it == data_->connections.end()) it = data_->connections.emplace(std::string(signal), std::vector<Connection>{}).first;
    it->second.push_back(Connection{data_->next_connection_id++, receiver, flags});
    return true;
}

// Also takes effect during an emission, because emit_signalv checks the live list before each
// call. Deferred calls already queued are not withdrawn.
void Object::disconnect(std::string_view signal, const Callable& receiver) {
    auto it = data_->connections.find(signal);
    if (it == data_->connections.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Connection& c) { return c.receiver == receiver; }),
               list.end());
}

bool Object::is_connected(std::string_view signal, const Callable& receiver) const {
    auto it = data_->connections.find(signal);
    if (it == data_->connections.end()) return false;
    for (const Connection& c : it->second) {
        // An entry whose receiver has died doesn't count as connected, though it may still be in
        // the list.
        if (c.receiver == receiver && c.receiver.is_valid()) return true;
    }
    return false;
}

int Object::get_connection_count(std::string_view signal) const {
    auto it = data_->connections.find(signal);
    if (it == data_->connections.end()) return 0;
    return int(std::count_if(it->second.begin(), it->second.end(),
                             [](const Connection& c) { return c.receiver.is_valid(); }));
}

void Object::emit_signalv(std::string_view signal, const VariantList& args) {
    if (!has_signal(signal)) {
        log::error("[Object] " + to_string() + " emits undeclared signal '" + std::string(signal) + "'");
        return;
    }
    auto it = data_->connections.find(signal);
    if (it == data_->connections.end() || it->second.empty()) return;
    const std::string name(signal);
    // Receivers may connect or disconnect while they run, which would invalidate iterators into
    // the live list. One connected during the emission is first called by the next emission.
    const std::vector<Connection> snapshot = it->second;
    const ObjectId self = id_;
    for (const Connection& c : snapshot) {
        // A receiver may free the emitter; the rest of the snapshot still runs.
        const bool emitter_alive = object_registry::lookup(self) == this;
        // Once the emitter is gone data_ must not be touched, so the remaining calls rest on the
        // snapshot alone.
        if (emitter_alive) {
            auto& list = data_->connections[name];
            // Matching by id means a receiver that was disconnected and connected again meanwhile
            // has a new id and is skipped this time.
            auto pos = std::find_if(list.begin(), list.end(), [&](const Connection& x) { return x.id == c.id; });
            if (pos == list.end()) continue;  // disconnected meanwhile
            // A one-shot entry is erased before its call, so a receiver that emits the same signal
            // again isn't called twice. Dead receivers are cleared out here too.
            if (!c.receiver.is_valid() || (c.flags & CONNECT_ONE_SHOT)) list.erase(pos);
        }
        if (!c.receiver.is_valid()) continue;
        if (c.flags & CONNECT_DEFERRED) {
            // The closure owns copies of receiver and arguments and never refers to the emitter,
            // which may be gone when it runs.
            message_queue::push(0, [receiver = c.receiver, args] { receiver.callv(args); });
        } else {
            c.receiver.callv(args);
        }
    }
}

// ---- deferred calls ----

void Object::call_deferredv(std::string_view method, VariantList args) {
    // The name is copied because the view may not outlast this call. If the object has been freed
    // by the time this runs, the lookup fails and nothing happens.
    message_queue::push(id_, [id = id_, m = std::string(method), a = std::move(args)] {
        if (Object* o = object_registry::lookup(id)) o->callv(m, a);
    });
}

void Object::call_deferred_fn(std::function<void()> fn) { message_queue::push(id_, std::move(fn)); }

void Object::set_deferred(std::string_view property, Variant value) {
    message_queue::push(id_, [id = id_, p = std::string(property), v = std::move(value)] {
        if (Object* o = object_registry::lookup(id)) o->set(p, v);
    });
}

std::string Object::to_string() const { return "<" + get_class() + "#" + std::to_string(id_) + ">"; }

// ---- coroutines ----

void Object::attach_suspension(const std::shared_ptr<detail::Suspension>& s) { data_->suspensions.push_back(s); }

void Object::detach_suspension(const detail::Suspension* s) {
    auto& list = data_->suspensions;
    list.erase(std::remove_if(list.begin(), list.end(), [s](const auto& x) { return x.get() == s; }), list.end());
}

// Runs from the newest to the oldest. Each entry leaves the list before it is cancelled, so a
// detach_suspension during the cancel finds a consistent list, and the local shared_ptr keeps the
// entry alive until the cancel returns.
void Object::cancel_suspensions() {
    while (!data_->suspensions.empty()) {
        std::shared_ptr<detail::Suspension> s = data_->suspensions.back();
        data_->suspensions.pop_back();
        detail::cancel(s);
    }
}

// ---- validity ----

Object* object_from_id(ObjectId id) { return object_registry::lookup(id); }
bool is_instance_valid(ObjectId id) { return id != 0 && object_registry::lookup(id) != nullptr; }
bool is_instance_valid(const ObjectRef& ref) { return is_instance_valid(ref.id); }
bool is_instance_valid(const Variant& value) { return value.as_object() != nullptr; }
// Asks the registry by address and doesn't dereference the pointer here.
bool is_instance_valid(const Object* object) { return object && object_registry::id_of(object) != 0; }

}  // namespace eng
