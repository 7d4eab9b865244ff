// Conversions between Variant and the C++ types that reflected methods,
// properties and C++ signal receivers use. A value of the wrong type reads as
// the target type's empty value (0, "", nullptr), never as an error.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/member_name.h"

namespace eng {

// Turns values into and out of Variant, with each conversion chosen at compile time from the C++
// type stripped of const and reference. A call from a list of values runs through
// invoke_from_variants: each argument goes through param_value_t and from_variant, the function
// runs, and its result returns through to_variant. variant_type_of names the stored type without
// needing a value, and callable_traits takes a signature apart into result and arguments.
class Object;
template <class T> class TaskOf;

namespace detail {
template <class T> struct is_task : std::false_type {};
template <class T> struct is_task<TaskOf<T>> : std::true_type {};
// The element type exists only in the matching case, so it may be named only in a branch that has
// tested value.
template <class T> struct is_shared_ptr : std::false_type {};
template <class T> struct is_shared_ptr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
template <class T> struct is_vector : std::false_type {};
template <class T> struct is_vector<std::vector<T>> : std::true_type {
    using element = T;
};
}  // namespace detail

// The plain type a parameter is read as: `const std::string&` reads as
// std::string; a std::string_view parameter views a std::string that lives
// for the call.
template <class T>
using param_value_t =
    std::conditional_t<std::is_same_v<std::remove_cvref_t<T>, std::string_view>, std::string, std::remove_cvref_t<T>>;

// The first matching branch wins, so order matters: bool is an integral type and must come before
// that test, and the general vector branch comes after the named types.
template <class T>
T from_variant(const Variant& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Variant>) {
        return v;
    } else if constexpr (std::is_same_v<U, bool>) {
        return v.to_bool();
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(v.to_int());
    } else if constexpr (std::is_integral_v<U>) {
        // Narrowed with no range check: 300 read as std::uint8_t gives 44.
        return static_cast<U>(v.to_int());
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(v.to_float());
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (v.is_string()) return v.as_string();
        // Nil is kept apart from the other types, which give their text, so that it reads as
        // empty.
        return v.is_nil() ? std::string() : v.to_string();
    } else if constexpr (std::is_same_v<U, Vector2>) {
        return v.as_vector2();
    } else if constexpr (std::is_same_v<U, Vector2i>) {
        return v.as_vector2i();
    } else if constexpr (std::is_same_v<U, Rect2>) {
        return v.as_rect2();
    } else if constexpr (std::is_same_v<U, Color>) {
        return v.as_color();
    } else if constexpr (std::is_same_v<U, NodePath>) {
        return v.as_node_path();
    } else if constexpr (std::is_same_v<U, Array>) {
        return v.as_array();
    } else if constexpr (std::is_same_v<U, Dictionary>) {
        return v.as_dictionary();
    } else if constexpr (std::is_same_v<U, PackedStringArray>) {
        if (v.type() == Variant::Type::PackedStringArray) return v.as_packed_strings();
        PackedStringArray out;
        for (const Variant& item : v.as_array()) out.push_back(from_variant<std::string>(item));
        return out;
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        // The const is dropped from the class, so const T* and T* parameters share one lookup.
        return v.template as<std::remove_cv_t<std::remove_pointer_t<U>>>();
    } else if constexpr (detail::is_shared_ptr<U>::value) {
        return std::dynamic_pointer_cast<typename detail::is_shared_ptr<U>::element>(v.as_resource());
    } else if constexpr (detail::is_vector<U>::value) {
        U out;
        // An item of the wrong type still takes its place as an empty value, so the sizes agree.
        // The recursion lets nested vectors read nested arrays.
        for (const Variant& item : v.as_array()) out.push_back(from_variant<typename detail::is_vector<U>::element>(item));
        return out;
    } else {
        // The condition depends on U, so it fails only when this branch is chosen for a type.
        static_assert(sizeof(U) == 0, "from_variant: unsupported parameter type");
    }
}

template <class T>
Variant to_variant(T&& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Variant>) {
        return std::forward<T>(value);
    } else if constexpr (detail::is_task<U>::value) {
        return {};  // a reflected coroutine runs on by itself; callers get nil
    } else if constexpr (std::is_base_of_v<MemberName, U>) {
        return Variant(std::string_view(value));  // a contract name passed on as its text
    } else if constexpr (std::is_enum_v<U>) {
        return Variant(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        // The const is cast away to store a plain Object*, so code that reads the Variant may
        // change an object that was returned as const.
        return Variant(const_cast<Object*>(static_cast<const Object*>(value)));
    } else if constexpr (detail::is_shared_ptr<U>::value) {
        return Variant(std::static_pointer_cast<Object>(value));
    } else if constexpr (detail::is_vector<U>::value && !std::is_same_v<U, VariantList>) {
        Array out;
        for (const auto& item : value) out.push_back(to_variant(item));
        return out;
    } else if constexpr (std::is_same_v<U, VariantList>) {
        return Array(value);
    } else {
        return Variant(std::forward<T>(value));
    }
}

// The Variant type a C++ type is stored as; Nil for "any value" (Variant).
template <class T>
constexpr Variant::Type variant_type_of() {
    using U = std::remove_cvref_t<T>;
    using VT = Variant::Type;
    // bool must be tested ahead of the integral types, or it would be reported as Int. void
    // matches no test and falls to Nil.
    if constexpr (std::is_same_v<U, bool>) return VT::Bool;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return VT::Int;
    else if constexpr (std::is_floating_point_v<U>) return VT::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) return VT::String;
    else if constexpr (std::is_same_v<U, Vector2>) return VT::Vector2;
    else if constexpr (std::is_same_v<U, Vector2i>) return VT::Vector2i;
    else if constexpr (std::is_same_v<U, Rect2>) return VT::Rect2;
    else if constexpr (std::is_same_v<U, Color>) return VT::Color;
    else if constexpr (std::is_same_v<U, NodePath>) return VT::NodePath;
    else if constexpr (std::is_same_v<U, Array> || detail::is_vector<U>::value) return VT::Array;
    else if constexpr (std::is_same_v<U, Dictionary>) return VT::Dictionary;
    else if constexpr (std::is_same_v<U, PackedStringArray>) return VT::PackedStringArray;
    else if constexpr (std::is_pointer_v<U> || detail::is_shared_ptr<U>::value) return VT::Object;
    else return VT::Nil;
}

// Calls fn(converted args...) with args read from a list that already holds
// exactly sizeof...(A) values, and wraps the result (void gives nil).
template <class R, class... A, class F, std::size_t... I>
Variant invoke_from_variants(F&& fn, const VariantList& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        // The converted arguments are temporaries that last until the call returns, so a view or
        // reference parameter is valid inside fn but must not be kept. The list's length is not
        // checked here; the caller must have matched it.
        fn(from_variant<param_value_t<A>>(args[I])...);
        return {};
    } else {
        // The temporaries outlive this conversion too, so fn may return a reference to one of its
        // arguments.
        return to_variant(fn(from_variant<param_value_t<A>>(args[I])...));
    }
}

// Signature of a callable's call operator, for lambdas and std::function.
template <class F> struct callable_traits : callable_traits<decltype(&std::remove_cvref_t<F>::operator())> {};
// Matches a const call operator, the kind a lambda has unless it is marked mutable. A lambda
// taking (int, float) gives arity 2. A generic or overloaded call operator has no single address,
// so its signature cannot be read this way.
template <class C, class R, class... A> struct callable_traits<R (C::*)(A...) const> {
    using result = R;
    using args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};
// Mutable lambdas land here and reuse the const case.
template <class C, class R, class... A> struct callable_traits<R (C::*)(A...)> : callable_traits<R (C::*)(A...) const> {};
// A function pointer has no call operator, so it needs a case of its own.
template <class R, class... A> struct callable_traits<R (*)(A...)> {
    using result = R;
    using args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};

}  // namespace eng
