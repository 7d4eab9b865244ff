/*
 * Finds a message text in the content store by trying ids from the most specific locale to
 * English, and fills named fields in a text from a context.
 */
#include "game/services/message_fallback.h"

#include "engine/core/string_utils.h"
#include "game/i18n/locale_code.h"
#include "game/services/content_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/services_contract.h"

namespace game::services {

std::string content_message_fallback(const eng::Node& from, const std::string& message_key,
                                     const std::string& locale_key) {
    auto* content = find_global<ContentManager>(from, contract::content_manager_global);
    if (content == nullptr) return "";
    for (const std::string& suffix : {locale_key, i18n::locale_language(locale_key), std::string("en")}) {
        const eng::Variant found = content->get_content("message", message_key + "_" + suffix, eng::Variant());
        // A blank text or a value that is not a string does not end the search; the text found is
        // returned untrimmed.
        if (found.is_string() && !eng::trim(found.as_string()).empty()) return found.as_string();
    }
    return "";
}

std::string fill_placeholders(std::string text, const eng::Dictionary& context) {
    // Each pass works on the result of the one before: with a = "{b}" followed by b = "x", "{a}"
    // ends as "x". Fields without a key in the context stay as written.
    for (const auto& [key, value] : context) text = eng::replace(text, "{" + key + "}", value.to_string());
    return text;
}

}  // namespace game::services
