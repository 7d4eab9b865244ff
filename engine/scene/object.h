// Object: the base of everything that has an identity in the engine: nodes,
// resources, tweens, timers. An object has an instance id that is never
// reused, a class with an inheritance chain, a reflection table (see
// class_info.h), per-object metadata and signals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/callable.h"
#include "engine/scene/class_info.h"
#include "engine/scene/variant_cast.h"

namespace eng {

namespace detail {
struct Suspension;
}

enum ConnectFlags : std::uint32_t {
    CONNECT_DEFERRED = 1,  // the receiver runs at the deferred-call step of the frame
    CONNECT_ONE_SHOT = 4,  // disconnected right before its first call
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId get_instance_id() const { return id_; }

    // ---- class and reflection ----
    static const ClassInfo& static_class_info();
    virtual const ClassInfo& get_class_info() const { return static_class_info(); }
    const std::string& get_class() const { return get_class_info().name(); }
    bool is_class(std::string_view class_name) const { return get_class_info().is_a(class_name); }

    bool has_method(std::string_view method) const;
    // Calls a declared method; nil (and an error line) when it is not
    // declared or the number of arguments does not fit.
    Variant callv(std::string_view method, const VariantList& args);
    template <class... A>
    Variant call(std::string_view method, A&&... args) {
        return callv(method, VariantList{to_variant(std::forward<A>(args))...});
    }
    bool has_property(std::string_view property) const;
    Variant get(std::string_view property) const;  // nil when not declared
    bool set(std::string_view property, const Variant& value);  // false when not declared or read-only
    bool has_signal(std::string_view signal) const;

    // ---- metadata ----
    void set_meta(std::string_view name, Variant value);
    Variant get_meta(std::string_view name, const Variant& fallback = Variant()) const;
    bool has_meta(std::string_view name) const;
    void remove_meta(std::string_view name);
    PackedStringArray get_meta_list() const;

    // ---- signals ----
    // Connects a receiver to a declared signal. False when the signal is not
    // declared, the receiver is invalid or already connected.
    bool connect(std::string_view signal, const Callable& receiver, std::uint32_t flags = 0);
    bool connect(std::string_view signal, Object* target, std::string method, std::uint32_t flags = 0) {
        return connect(signal, Callable(target, std::move(method)), flags);
    }
    void disconnect(std::string_view signal, const Callable& receiver);
    bool is_connected(std::string_view signal, const Callable& receiver) const;
    int get_connection_count(std::string_view signal) const;  // live receivers
    // Calls every live receiver in connection order, inside this call
    // (deferred ones are queued). Receivers of freed objects are dropped.
    void emit_signalv(std::string_view signal, const VariantList& args);
    template <class... A>
    void emit_signal(std::string_view signal, A&&... args) {
        emit_signalv(signal, VariantList{to_variant(std::forward<A>(args))...});
    }

    // ---- deferred calls (run at the frame's deferred-call step, in order) ----
    template <class... A>
    void call_deferred(std::string_view method, A&&... args) {
        call_deferredv(method, VariantList{to_variant(std::forward<A>(args))...});
    }
    void call_deferredv(std::string_view method, VariantList args);
    // A C++ function that runs only if this object still lives then.
    void call_deferred_fn(std::function<void()> fn);
    void set_deferred(std::string_view property, Variant value);

    // "<ClassName#id>"
    virtual std::string to_string() const;

    // Coroutines waiting on behalf of this object (see coroutine.h).
    void attach_suspension(const std::shared_ptr<detail::Suspension>& s);
    void detach_suspension(const detail::Suspension* s);
    // Destroys every coroutine frame that waits on behalf of this object,
    // without resuming it. Runs before the object is freed.
    void cancel_suspensions();

protected:
    static void bind_members(ClassInfo& c);

private:
    friend class ClassInfo;
    struct Data;
    ObjectId id_ = 0;
    std::unique_ptr<Data> data_;
};

// Whether an object with this id (or reference) still lives.
bool is_instance_valid(ObjectId id);
bool is_instance_valid(const ObjectRef& ref);
bool is_instance_valid(const Variant& value);
// True for a live object: pointers to freed objects read false (best effort:
// prefer WeakRef or ids where an object may be freed).
bool is_instance_valid(const Object* object);

// A typed weak pointer: reads nullptr once the object is freed, and while
// it is being destroyed past its part of type T. It keeps the address and
// the kind of object it was given: while the registry holds that object
// under its id and the object is still of that kind, a read needs no cast
// to check its type (reads are many: a screen's controls are read through
// these every frame).
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object)
        : id_(object ? object->get_instance_id() : 0), object_(object), kind_(object ? &typeid(*object) : nullptr) {}
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        id_ = 0;
        object_ = nullptr;
        kind_ = nullptr;
    }
    ObjectId id() const { return id_; }
    bool operator==(const WeakRef& other) const { return id_ == other.id_; }

private:
    ObjectId id_ = 0;
    Object* object_ = nullptr;  // as given
    const std::type_info* kind_ = nullptr;  // its dynamic type then
};

Object* object_from_id(ObjectId id);

template <class T>
T* WeakRef<T>::get() const {
    Object* live = id_ != 0 ? object_from_id(id_) : nullptr;
    if (live == nullptr) return nullptr;
    // The same object, still of the kind it was: its part of type T lives.
    if (live == object_ && typeid(*live) == *kind_) return static_cast<T*>(live);
    return dynamic_cast<T*>(live);
}

}  // namespace eng
