// The psychology curriculum as the dictionary sees it: lessons indexed by
// their sentence, and a lesson's meaning in the 13 languages from its own
// fields and a table of psychology concepts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "game/dictionary/sentence_translations.h"

namespace game::dictionary {

class PsychologyLessonBank {
public:
    // Reads every track's lesson file once (later calls do nothing). A track
    // is looked for under `root`, then under `legacy_root`.
    void load(bool enabled, const std::string& root, const std::string& legacy_root);
    bool attempted() const { return attempted_; }
    // A copy of the lesson whose sentence has the same sentence key, or empty.
    eng::Dictionary lesson_by_sentence(std::string_view sentence) const;
    const eng::Dictionary& lessons_by_sentence() const { return by_sentence_; }
    const eng::Dictionary& lessons_by_id() const { return by_id_; }
    const eng::Dictionary& counts_by_track() const { return count_by_track_; }
    std::int64_t total() const { return total_; }

private:
    bool attempted_ = false;
    eng::Dictionary by_sentence_;
    eng::Dictionary by_id_;
    eng::Dictionary count_by_track_;
    std::int64_t total_ = 0;
};

// The ten curriculum tracks, in reading order.
const std::vector<std::string_view>& psychology_tracks();

std::string local_psychology_term(std::string_view term, const std::string& lang, const WordMeaning& meaning);
std::vector<std::string> psychology_concepts_of(const eng::Dictionary& lesson, std::string_view sentence);
std::string psychology_label(std::string_view key, const std::string& lang);
// The lesson's explanation record in a cleaned language.
eng::Dictionary psychology_lesson_meaning(const eng::Dictionary& lesson, const std::string& sentence, const std::string& lang,
                                          const WordMeaning& meaning);

}  // namespace game::dictionary
