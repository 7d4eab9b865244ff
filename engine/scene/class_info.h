// Per-class reflection tables: the methods, properties and signals a C++
// class declares once, in its static bind_members(ClassInfo&). Probes by name
// (has_method, call, get, set, has_signal) answer exactly what is declared
// here, including what base classes declared.
//
//   class Piece : public eng::Node2D {
//       ENG_CLASS(Piece, eng::Node2D)
//       static void bind_members(eng::ClassInfo& c) {
//           c.method("snap_to", &Piece::snap_to, {"target", "animate"}, {true});
//           c.property("locked", &Piece::get_locked, &Piece::set_locked);
//           c.signal("snapped", {"piece"});
//       }
//       ...
//   };
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/variant_cast.h"

namespace eng {

class Object;
class Node;

// Runs a reflected method on an object with a list already padded with the
// defaults to the method's full parameter count.
using MethodInvoker = std::function<Variant(Object&, const VariantList&)>;

struct MethodInfo {
    std::string name;
    std::vector<std::string> arg_names;
    VariantList defaults;  // values of the last defaults.size() parameters
    int arg_count = 0;     // -1: takes any list of arguments
    MethodInvoker invoke;
};

struct PropertyInfo {
    std::string name;
    Variant::Type type = Variant::Type::Nil;  // Nil: any value
    std::function<Variant(const Object&)> getter;
    std::function<void(Object&, const Variant&)> setter;  // empty: read-only
};

struct SignalInfo {
    std::string name;
    std::vector<std::string> arg_names;
};

namespace detail {
template <class T> struct tuple_tail;
template <class H, class... T> struct tuple_tail<std::tuple<H, T...>> {
    using type = std::tuple<T...>;
};

// Self type, result and parameters of a method-like callable: a member
// function pointer, or a lambda whose first parameter is the object.
template <class F> struct method_traits {
    using all_args = typename callable_traits<F>::args;
    using self = std::remove_reference_t<std::tuple_element_t<0, all_args>>;
    using result = typename callable_traits<F>::result;
    using args = typename tuple_tail<all_args>::type;
};
template <class C, class R, class... A> struct method_traits<R (C::*)(A...)> {
    using self = C;
    using result = R;
    using args = std::tuple<A...>;
};
template <class C, class R, class... A> struct method_traits<R (C::*)(A...) const> {
    using self = const C;
    using result = R;
    using args = std::tuple<A...>;
};

template <class Self, class R, class F, class... A>
MethodInvoker make_invoker(F fn, std::tuple<A...>*) {
    return [fn](Object& object, const VariantList& args) -> Variant {
        Self& self = static_cast<Self&>(object);
        return invoke_from_variants<R, A...>(
            [&](auto&&... xs) -> decltype(auto) { return std::invoke(fn, self, std::forward<decltype(xs)>(xs)...); },
            args, std::index_sequence_for<A...>{});
    };
}

// True when Derived declares its own version of a hook that Base has.
#define ENG_DETAIL_OVERRIDES(Derived, Base, hook) \
    ([] {                                                                            \
        if constexpr (requires { &Derived::hook; } && requires { &Base::hook; })     \
            return !std::is_same_v<decltype(&Derived::hook), decltype(&Base::hook)>; \
        else                                                                         \
            return false;                                                            \
    }())
}  // namespace detail

class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    const ClassInfo* parent() const { return parent_; }
    // True for this class and every class it derives from.
    bool is_a(std::string_view class_name) const;

    // Own and inherited members; nullptr when not declared.
    const MethodInfo* find_method(std::string_view name) const;
    const PropertyInfo* find_property(std::string_view name) const;
    const SignalInfo* find_signal(std::string_view name) const;
    // Every declared name, base classes first.
    std::vector<std::string> method_names() const;
    std::vector<std::string> property_names() const;
    std::vector<std::string> signal_names() const;

    // ---- declaring (inside bind_members) ----

    // A member function (const or not) or a lambda taking (Self&, args...).
    // `defaults` hold the values of the last parameters.
    template <class F>
    ClassInfo& method(std::string name, F fn, std::vector<std::string> arg_names = {}, VariantList defaults = {}) {
        using T = detail::method_traits<F>;
        MethodInfo info;
        info.name = std::move(name);
        info.arg_names = std::move(arg_names);
        info.defaults = std::move(defaults);
        info.arg_count = int(std::tuple_size_v<typename T::args>);
        info.invoke = detail::make_invoker<typename T::self, typename T::result>(
            fn, static_cast<typename T::args*>(nullptr));
        return add_method(std::move(info));
    }

    // A lambda taking (Self&, const VariantList&) and returning a Variant,
    // for methods with any number of arguments.
    template <class Self>
    ClassInfo& method_vararg(std::string name, std::function<Variant(Self&, const VariantList&)> fn) {
        MethodInfo info;
        info.name = std::move(name);
        info.arg_count = -1;
        info.invoke = [fn](Object& object, const VariantList& args) { return fn(static_cast<Self&>(object), args); };
        return add_method(std::move(info));
    }

    // Getter: a const member function, a data member or a lambda (const Self&).
    // Setter: a member function or lambda (Self&, value). A data member alone
    // makes a read-write property; a getter alone a read-only one.
    template <class G, class S = std::nullptr_t>
    ClassInfo& property(std::string name, G getter, S setter = nullptr) {
        PropertyInfo info;
        info.name = std::move(name);
        if constexpr (std::is_member_object_pointer_v<G>) {
            using Self = typename member_object<G>::self;
            using Value = typename member_object<G>::value;
            info.type = variant_type_of<Value>();
            info.getter = [getter](const Object& o) { return to_variant(static_cast<const Self&>(o).*getter); };
            if constexpr (std::is_same_v<S, std::nullptr_t>) {
                info.setter = [getter](Object& o, const Variant& v) { static_cast<Self&>(o).*getter = from_variant<Value>(v); };
            }
        } else {
            using GT = detail::method_traits<G>;
            using Self = std::remove_const_t<typename GT::self>;
            info.type = variant_type_of<typename GT::result>();
            info.getter = [getter](const Object& o) {
                return to_variant(std::invoke(getter, const_cast<Self&>(static_cast<const Self&>(o))));
            };
        }
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            using ST = detail::method_traits<S>;
            using SetSelf = typename ST::self;
            using Value = param_value_t<std::tuple_element_t<0, typename ST::args>>;
            info.setter = [setter](Object& o, const Variant& v) {
                std::invoke(setter, static_cast<SetSelf&>(o), from_variant<Value>(v));
            };
        }
        return add_property(std::move(info));
    }

    ClassInfo& signal(std::string name, std::vector<std::string> arg_names = {});

    // ---- set up by ENG_CLASS ----

    // Whether the class (or a base) overrides a processing hook; such nodes
    // process by default unless switched off, like a component that defines
    // its per-frame update expects.
    bool overrides_process = false;
    bool overrides_physics_process = false;
    bool overrides_input = false;
    bool overrides_unhandled_input = false;

    template <class Self, class Base>
    static ClassInfo describe(const char* name);

private:
    template <class M> struct member_object;
    template <class C, class T> struct member_object<T C::*> {
        using self = C;
        using value = T;
    };

    ClassInfo& add_method(MethodInfo info);
    ClassInfo& add_property(PropertyInfo info);

    std::string name_;
    const ClassInfo* parent_ = nullptr;
    std::map<std::string, MethodInfo, std::less<>> methods_;
    std::map<std::string, PropertyInfo, std::less<>> properties_;
    std::map<std::string, SignalInfo, std::less<>> signals_;
    std::vector<std::string> method_order_, property_order_, signal_order_;
};

template <class Self, class Base>
ClassInfo ClassInfo::describe(const char* name) {
    const ClassInfo& base = Base::static_class_info();
    ClassInfo info(name, &base);
    info.overrides_process = base.overrides_process || ENG_DETAIL_OVERRIDES(Self, Base, _process);
    info.overrides_physics_process =
        base.overrides_physics_process || ENG_DETAIL_OVERRIDES(Self, Base, _physics_process);
    info.overrides_input = base.overrides_input || ENG_DETAIL_OVERRIDES(Self, Base, _input);
    info.overrides_unhandled_input =
        base.overrides_unhandled_input || ENG_DETAIL_OVERRIDES(Self, Base, _unhandled_input);
    // A class without its own bind_members names its base's, which already ran.
    if (&Self::bind_members != &Base::bind_members) Self::bind_members(info);
    return info;
}

}  // namespace eng

// Declares a reflected class: its name, its base, and its table. Put it first
// in the class body; it leaves the body in the public section. A class fills
// its table in an optional `static void bind_members(eng::ClassInfo&)`, which
// may be private.
#define ENG_CLASS_NAMED(Self, Base, ClassName)                                              \
    friend class ::eng::ClassInfo;                                                          \
                                                                                            \
public:                                                                                     \
    using Super = Base;                                                                     \
    static constexpr const char* static_class_name() { return ClassName; }                  \
    static const ::eng::ClassInfo& static_class_info() {                                    \
        static const ::eng::ClassInfo info = ::eng::ClassInfo::describe<Self, Base>(ClassName); \
        return info;                                                                        \
    }                                                                                       \
    const ::eng::ClassInfo& get_class_info() const override { return static_class_info(); } \
                                                                                            \
public:

#define ENG_CLASS(Self, Base) ENG_CLASS_NAMED(Self, Base, #Self)
