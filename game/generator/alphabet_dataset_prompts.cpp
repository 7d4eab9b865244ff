// Prompts for producing the alphabet pictures: each prompt item's own scene
// line followed by the generator's image prompt for the item's word and
// lesson line, one record per picture file. The prompt file writer stays
// disabled: the game never writes such a file.
#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/puzzle_generator.h"
#include "game/pictures/pictures_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::text_of;
namespace k = contract::keys;
namespace prompts = pictures::contract;
namespace prompt_keys = pictures::contract::keys;

// This level goes into every prompt together with default_age, so differences between prompts come
// from the item alone.
constexpr std::int64_t kDatasetPromptLevel = 1;

}  // namespace

// Items passed in win, and the picture library's table is read only when the argument is empty.
// Entries that are not dictionaries and items with a blank word are skipped. Output counts files,
// not items: an item with three files gives three records sharing one prompt, and an item with
// none gives nothing.
eng::Array PuzzleGenerator::build_alphabet_dataset_prompts(const eng::Array& given_items) const {
    eng::Array items = given_items;
    if (items.empty()) {
        // Without a library, or without the property on it, the list stays empty and the result is
        // an empty array.
        if (eng::Node* library = picture_library(); library && library->has_property(prompts::alphabet_dataset_prompt_items)) {
            const eng::Variant table = library->get(prompts::alphabet_dataset_prompt_items);
            if (table.is_array()) items = table.as_array();
        }
    }
    eng::Array records;
    for (const eng::Variant& entry : items) {
        if (!entry.is_dictionary()) continue;
        const eng::Dictionary& item = entry.as_dictionary();
        const std::string word = eng::trim(text_of(item.get(prompt_keys::word, "")));
        if (word.empty()) continue;
        const std::string lesson_line = eng::trim(text_of(item.get(prompt_keys::lesson_text, "")));
        // Only the scene lookup uses the lower-cased word. " Apple " builds its scene from
        // "apple", while its records carry "Apple".
        const eng::Dictionary scene =
            build_real_scene_blueprint(eng::PackedStringArray{eng::to_lower(word)}, "language", lesson_line);
        std::string prompt = eng::trim(text_of(item.get(prompt_keys::prompt_core, "")));
        // The joining space is added only after real text, so an item with a blank core gets the
        // built prompt alone.
        if (!prompt.empty()) prompt += " ";
        prompt += build_real_scene_prompt(scene, lesson_line, default_age, kDatasetPromptLevel);
        for (const std::string& file : variant_to_packed_string_array(item.get(prompt_keys::files, eng::Array()))) {
            records.push_back(eng::Dictionary{{k::letter, eng::to_upper(eng::trim(text_of(item.get(prompt_keys::letter, ""))))},
                                              {k::word, word},
                                              {k::file, file},
                                              {k::prompt, prompt}});
        }
    }
    return records;
}

void PuzzleGenerator::write_alphabet_dataset_prompts_json() const {
    log("ALPHABET DATASET PROMPTS JSON DISABLED AAA -> no file written");
}

}  // namespace game::generator
