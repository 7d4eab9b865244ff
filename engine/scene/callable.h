// Callable: something to call later with Variant arguments: a method by name
// on a target object, or a C++ function bound to a target for its lifetime.
// Once the target is freed the callable is invalid and calls do nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/variant.h"
#include "engine/scene/variant_cast.h"

namespace eng {

class Object;

namespace detail {
void report_short_call(std::size_t wanted, std::size_t given);
}

class Callable {
public:
    using Function = std::function<Variant(const VariantList&)>;

    Callable() = default;
    // The method `method` of `target`, called by name.
    Callable(Object* target, std::string method);

    // A C++ function (lambda, std::function) with typed parameters, read from
    // the Variant arguments (extra arguments are ignored, missing ones make
    // the call fail with an error line); lives as long as `target`
    // (nullptr: always). Each call of from() makes a distinct callable: keep
    // it to disconnect it later.
    template <class F>
    static Callable from(Object* target, F&& fn) {
        using Traits = callable_traits<std::decay_t<F>>;
        return from_vararg(target, [f = std::forward<F>(fn)](const VariantList& args) mutable -> Variant {
            constexpr std::size_t n = Traits::arity;
            if (args.size() < n) {
                detail::report_short_call(n, args.size());
                return {};
            }
            return call_typed<typename Traits::result>(f, args, static_cast<typename Traits::args*>(nullptr));
        });
    }
    // A C++ function that takes the whole argument list.
    static Callable from_vararg(Object* target, Function fn);

    // A copy that appends these arguments after the caller's on every call.
    Callable bind(VariantList extra) const;
    template <class... A>
    Callable bind_args(A&&... args) const {
        return bind(VariantList{to_variant(std::forward<A>(args))...});
    }

    bool is_null() const { return target_ == 0 && !fn_; }
    // The target lives (and, for a method name, declares the method).
    bool is_valid() const;
    bool is_custom() const { return bool(fn_); }
    Object* get_object() const;  // nullptr once freed
    ObjectId get_object_id() const { return target_; }
    const std::string& get_method() const { return method_; }
    const VariantList& get_bound_arguments() const { return bound_; }

    // Calls with `args` followed by the bound arguments; nil when invalid.
    Variant callv(const VariantList& args) const;
    template <class... A>
    Variant call(A&&... args) const {
        return callv(VariantList{to_variant(std::forward<A>(args))...});
    }

    // Same target and method name, or the same C++ function; bound
    // arguments are not compared (one receiver, many bindings).
    bool operator==(const Callable& other) const;

private:
    template <class R, class F, class... A>
    static Variant call_typed(F& f, const VariantList& args, std::tuple<A...>*) {
        return invoke_from_variants<R, A...>(f, args, std::index_sequence_for<A...>{});
    }

    ObjectId target_ = 0;
    bool has_target_ = false;
    std::string method_;
    std::shared_ptr<Function> fn_;
    VariantList bound_;
};

}  // namespace eng
