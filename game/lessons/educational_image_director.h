// EducationalImageDirector: the generator's image enricher. From a lesson
// unit it builds the picture direction that pins the picture to the unit's
// one authority word: category, sentence, scene key, fixed focus,
// composition and avoid rules, and the image prompt. Stateless.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::lessons {

class EducationalImageDirector : public eng::Node {
    ENG_CLASS(EducationalImageDirector, eng::Node)

public:
    eng::Dictionary build_image_direction(const eng::Dictionary& payload) const;

private:
    static void bind_members(eng::ClassInfo& c);
};

// The unit's own scene key (a stray "apple" only for the word apple), else
// "birds" for a bird word, else the lower-case word itself.
std::string image_direction_scene_key(std::string_view lower_word, const eng::Dictionary& payload);

}  // namespace game::lessons
