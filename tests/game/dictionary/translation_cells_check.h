// The cell check that every packaged bank shares: a record has a text in all
// 13 languages or carries the review flag, and no cell for another language.
#pragma once

#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/core/variant.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"

namespace dictionary_test {

// Adds the problems of `record`'s "translations" to `problems`, naming the
// record `name`.
inline void add_translation_cell_problems(const std::string& name, const eng::Dictionary& record,
                                          std::vector<std::string>& problems) {
    using namespace game::dictionary;
    const eng::Dictionary translations = record.get("translations").as_dictionary();
    const bool flagged = record.get("needs_translation_review").is_bool() && record.get("needs_translation_review").to_bool();
    std::vector<std::string> missing;
    for (const std::string_view code : kLanguageCodes)
        if (eng::trim(text_value(translations.get(code))).empty()) missing.emplace_back(code);
    if (!missing.empty() && !flagged) problems.push_back(name + " lacks " + eng::join(missing, ",") + " without the review flag");
    for (const auto& [code, text] : translations)
        if (!is_dictionary_language(code)) problems.push_back(name + " has a cell for an unknown language " + code);
}

}  // namespace dictionary_test
