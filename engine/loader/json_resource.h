// A parsed JSON file (a packaged bank) as a shared, read-only resource.
#pragma once

#include <memory>

#include "engine/core/variant.h"
#include "engine/scene/resource.h"

namespace eng {

class JsonResource : public Resource {
    ENG_CLASS(JsonResource, Resource)

    const Variant& get_data() const { return data_; }
    static std::shared_ptr<JsonResource> from_value(Variant data);

private:
    static void bind_members(ClassInfo& c);
    Variant data_;
};

}  // namespace eng
