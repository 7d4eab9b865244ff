// "animal_loader_example": lists the packaged animal pictures of the eight group folders.
#pragma once

#include "game/server/probes/diagnostic_probes.h"

#ifdef QBK_DIAGNOSTIC_PROBES

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::server {

class AnimalImageLister : public eng::Node {
    ENG_CLASS(AnimalImageLister, eng::Node)

public:
    eng::PackedStringArray get_animal_image_paths() const;

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::server

#endif
