// KidsPedagogyDirector: the generator's pedagogy enricher. It writes a
// unit's one authority word and its sentence into every word and sentence
// key, and adds the pedagogy keys chosen by the player's age and the lesson
// level (mode, repetition goal, confidence message, rules, micro steps,
// review question). Stateless; the unit passed in is never changed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::lessons {

class KidsPedagogyDirector : public eng::Node {
    ENG_CLASS(KidsPedagogyDirector, eng::Node)

public:
    bool debug_prints = true;

    eng::Dictionary enrich_lesson(const eng::Dictionary& payload, std::int64_t age) const;

private:
    static void bind_members(eng::ClassInfo& c);
};

// The age and level tables.
std::string pedagogy_mode_for_age(std::int64_t age);
std::string confidence_message_for_age(std::int64_t age);
std::string repetition_goal_for_level(std::int64_t level);

// The enrichers' authority word: the generator's rule without the word
// tokens, and the placeholder "word" when nothing valid is found.
std::string enricher_authority_word(const eng::Dictionary& payload);
// First present of sentence, sentence_text, generated_sentence_text, trimmed.
std::string enricher_sentence(const eng::Dictionary& payload);

}  // namespace game::lessons
