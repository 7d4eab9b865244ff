// KidsLanguageEngine: turns a count of solved puzzles and a level (1..5)
// into one small English lesson for a young child from a built-in A-to-Z
// bank of picture words, avoiding the last 12 words when it picks from a
// category. Its record carries the keys the word card and the speech read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::wordhelp {

class KidsLanguageEngine : public eng::Node {
    ENG_CLASS(KidsLanguageEngine, eng::Node)

public:
    static constexpr std::string_view ENGINE_NAME = "KidsLanguageEngine";
    static constexpr std::size_t RECENT_WORD_LIMIT = 12;

    struct BankItem {
        std::string letter, word, emoji, category;
        std::vector<std::string> related;
    };

    bool debug_prints = true;
    int max_level = 5;

    void warmup();
    eng::Dictionary generate_lesson(std::int64_t completed_total = 0, std::int64_t level = 1,
                                    const std::string& preferred_category = "");
    eng::Dictionary generate_az_lesson(std::int64_t completed_total = 0, std::int64_t level = 1) {
        return generate_lesson(completed_total, level, "");
    }
    eng::Dictionary generate_category_lesson(const std::string& category, std::int64_t completed_total = 0,
                                             std::int64_t level = 1) {
        return generate_lesson(completed_total, level, category);
    }
    eng::Array get_beginner_word_list();
    eng::Array get_categories();
    const std::vector<std::string>& recent_words() const { return _recent; }

protected:
    void _ready() override { warmup(); }

private:
    static void bind_members(eng::ClassInfo& c);
    const BankItem* _pick_from_category(const std::string& category, std::int64_t completed_total) const;
    void remember(const std::string& word);

    bool _ready_flag = false;
    std::vector<BankItem> _bank;
    std::map<std::string, std::vector<BankItem>> _categories;
    std::vector<std::string> _recent;
};

}  // namespace game::wordhelp
