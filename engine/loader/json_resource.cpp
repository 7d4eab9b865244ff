/*
 * Wraps an already parsed value in a resource, moving it in, and exposes its getter through the
 * class binding.
 */
#include "engine/loader/json_resource.h"

namespace eng {

void JsonResource::bind_members(ClassInfo& c) { c.method("get_data", &JsonResource::get_data); }

std::shared_ptr<JsonResource> JsonResource::from_value(Variant data) {
    auto resource = std::make_shared<JsonResource>();
    resource->data_ = std::move(data);
    return resource;
}

}  // namespace eng
