// Resource: shared data loaded or made once and used by many nodes
// (textures, images, audio streams, scene descriptions). Held through
// std::shared_ptr (Ref<T>); the path tells where it came from, if anywhere.
#pragma once

#include <string>

#include "engine/scene/ref_counted.h"

namespace eng {

class Resource : public RefCounted {
    ENG_CLASS(Resource, RefCounted)

    const std::string& get_path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

private:
    static void bind_members(ClassInfo& c);
    std::string path_;
};

}  // namespace eng
