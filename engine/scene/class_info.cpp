#include "engine/scene/class_info.h"

#include <algorithm>

#include "engine/os/log.h"

namespace eng {

bool ClassInfo::is_a(std::string_view class_name) const {
    for (const ClassInfo* c = this; c; c = c->parent_) {
        if (c->name_ == class_name) return true;
    }
    return false;
}

const MethodInfo* ClassInfo::find_method(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->parent_) {
        auto it = c->methods_.find(name);
        if (it != c->methods_.end()) return &it->second;
    }
    return nullptr;
}

const PropertyInfo* ClassInfo::find_property(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->parent_) {
        auto it = c->properties_.find(name);
        if (it != c->properties_.end()) return &it->second;
    }
    return nullptr;
}

const SignalInfo* ClassInfo::find_signal(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->parent_) {
        auto it = c->signals_.find(name);
        if (it != c->signals_.end()) return &it->second;
    }
    return nullptr;
}

namespace {
// Names along the chain, base classes first, each once.
std::vector<std::string> chain_names(const ClassInfo* info,
                                     const std::vector<std::string>& (*own)(const ClassInfo*)) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = info; c; c = c->parent()) chain.insert(chain.begin(), c);
    std::vector<std::string> out;
    for (const ClassInfo* c : chain) {
        for (const std::string& name : own(c)) {
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
    }
    return out;
}
}  // namespace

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
    if (info.arg_count >= 0 && int(info.defaults.size()) > info.arg_count) {
        log::error("[ClassInfo] " + name_ + "." + info.name + ": more defaults than parameters; defaults dropped");
        info.defaults.clear();
    }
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
