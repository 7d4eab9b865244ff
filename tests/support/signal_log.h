// Records the signals of one object as "signal arg arg" lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/variant_text.h"
#include "engine/scene/callable.h"
#include "engine/scene/object.h"

// Connects a callback per watched signal, each appending to lines in order of arrival. The
// callbacks hold this object's address, so it must neither move nor end while the watched object
// can still emit.
struct SignalLog {
    std::vector<std::string> lines;

    void watch(eng::Object& object, std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            object.connect(name, eng::Callable::from_vararg(nullptr, [this, name = std::string(name)](
                                                                         const eng::VariantList& args) {
                std::string line = name;
                for (const eng::Variant& arg : args) line += " " + eng::variant_to_text(arg);
                lines.push_back(line);
                return eng::Variant();
            }));
        }
    }

    std::vector<std::string> named(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // The added space keeps longer names out: "hit" matches "hit" and "hit 3" but not
            // "hitbox 3".
            if (line == name || line.rfind(name + " ", 0) == 0) out.push_back(line);
        }
        return out;
    }
};
