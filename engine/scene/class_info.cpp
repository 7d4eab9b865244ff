/*
 * Fills and searches the reflection tables of one class, which reach the base class's tables
 * through the parent pointer. Lookups walk from the class towards the root and stop at the first
 * match, so a redeclared name hides the base's entry. Name lists run the other way, root first.
 * Methods, properties and signals each have a map for lookup and a vector for declaration order,
 * and the adding functions must keep the two in step.
 */
#include "engine/scene/class_info.h"

#include <algorithm>
#include <type_traits>

#include "engine/os/log.h"

namespace eng {

bool ClassInfo::is_a(std::string_view class_name) const {
    for (const ClassInfo* c = this; c; c = c->parent_) {
        if (c->name_ == class_name) return true;
    }
    return false;
}

namespace {
// The entry named `name` in the nearest class of the chain whose own table
// (`own`) declares it.
template <class Own>
auto find_in_chain(const ClassInfo* info, std::string_view name, Own own)
    -> const typename std::remove_cvref_t<decltype(own(info))>::mapped_type* {
    for (const ClassInfo* c = info; c; c = c->parent()) {
        const auto& table = own(c);
        auto it = table.find(name);
        // The pointer leads into that class's own map, whose entries do not move when further
        // members are added.
        if (it != table.end()) return &it->second;
    }
    return nullptr;
}

// Names along the chain, base classes first, each once.
std::vector<std::string> chain_names(const ClassInfo* info,
                                     const std::vector<std::string>& (*own)(const ClassInfo*)) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = info; c; c = c->parent()) chain.insert(chain.begin(), c);
    std::vector<std::string> out;
    for (const ClassInfo* c : chain) {
        for (const std::string& name : own(c)) {
            // A redeclared name keeps its base position: a base with a, b and a derived class with
            // b, c give a, b, c.
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
    }
    return out;
}
}  // namespace

const MethodInfo* ClassInfo::find_method(std::string_view name) const {
    return find_in_chain(this, name, [](const ClassInfo* c) -> const auto& { return c->methods_; });
}
const PropertyInfo* ClassInfo::find_property(std::string_view name) const {
    return find_in_chain(this, name, [](const ClassInfo* c) -> const auto& { return c->properties_; });
}
const SignalInfo* ClassInfo::find_signal(std::string_view name) const {
    return find_in_chain(this, name, [](const ClassInfo* c) -> const auto& { return c->signals_; });
}

std::vector<std::string> ClassInfo::method_names() const {
    return chain_names(this, [](const ClassInfo* c) -> const std::vector<std::string>& { return c->method_order_; });
}
std::vector<std::string> ClassInfo::property_names() const {
    return chain_names(this, [](const ClassInfo* c) -> const std::vector<std::string>& { return c->property_order_; });
}
std::vector<std::string> ClassInfo::signal_names() const {
    return chain_names(this, [](const ClassInfo* c) -> const std::vector<std::string>& { return c->signal_order_; });
}

ClassInfo& ClassInfo::add_method(MethodInfo info) {
    // Defaults line up with the last parameters, so a surplus leaves no valid alignment and all of
    // them go: three defaults for two parameters become none. An arg_count of -1 has no fixed
    // length and skips the check.
    if (info.arg_count >= 0 && int(info.defaults.size()) > info.arg_count) {
        log::error("[ClassInfo] " + name_ + "." + info.name + ": more defaults than parameters; defaults dropped");
        info.defaults.clear();
    }
    // Declaring a name twice in one class replaces the entry but keeps its first place in the
    // order, without a duplicate.
    if (!methods_.count(info.name)) method_order_.push_back(info.name);
    std::string key = info.name;
    methods_[key] = std::move(info);
    return *this;
}

ClassInfo& ClassInfo::add_property(PropertyInfo info) {
    if (!properties_.count(info.name)) property_order_.push_back(info.name);
    std::string key = info.name;
    properties_[key] = std::move(info);
    return *this;
}

ClassInfo& ClassInfo::signal(std::string name, std::vector<std::string> arg_names) {
    if (!signals_.count(name)) signal_order_.push_back(name);
    signals_[name] = SignalInfo{name, std::move(arg_names)};
    return *this;
}

}  // namespace eng
