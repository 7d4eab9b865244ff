/*
 * Stores the target as an instance id and looks it up again whenever the object is needed, so a
 * freed target is noticed instead of dereferenced. A call joins the caller's arguments with the
 * bound ones, then goes to the shared C++ function if there is one, otherwise to the target's
 * named method.
 */
#include "engine/scene/callable.h"

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/object.h"

namespace eng {

void detail::report_short_call(std::size_t wanted, std::size_t given) {
    log::error("[Callable] a C++ receiver takes " + std::to_string(wanted) + " arguments, got " +
               std::to_string(given));
}

Callable::Callable(Object* target, std::string method)
    : target_(target ? target->get_instance_id() : 0), has_target_(true), method_(std::move(method)) {}

Callable Callable::from_vararg(Object* target, Function fn) {
    Callable c;
    c.target_ = target ? target->get_instance_id() : 0;
    // False for a null target, which is what lets callv() run the function without looking for a
    // live object.
    c.has_target_ = target != nullptr;
    c.fn_ = std::make_shared<Function>(std::move(fn));
    return c;
}

// Bindings add up in order: bind({x}) then bind({y}), called with a, passes a, x, y. The copy
// shares fn_, so it still compares equal to the original.
Callable Callable::bind(VariantList extra) const {
    Callable c = *this;
    for (Variant& v : extra) c.bound_.push_back(std::move(v));
    return c;
}

Object* Callable::get_object() const { return target_ ? object_registry::lookup(target_) : nullptr; }

bool Callable::is_valid() const {
    if (fn_) return !has_target_ || get_object() != nullptr;
    Object* target = get_object();
    return target && target->has_method(method_);
}

Variant Callable::callv(const VariantList& args) const {
    VariantList all = args;
    all.insert(all.end(), bound_.begin(), bound_.end());
    if (fn_) {
        if (has_target_ && !get_object()) return {};
        // Keep the function alive even if the call disconnects it.
        std::shared_ptr<Function> fn = fn_;
        return (*fn)(all);
    }
    Object* target = get_object();
    if (!target) return {};
    return target->callv(method_, all);
}

bool Callable::operator==(const Callable& other) const {
    if (fn_ || other.fn_) return fn_ == other.fn_;
    return target_ == other.target_ && has_target_ == other.has_target_ && method_ == other.method_;
}

}  // namespace eng
