/*
 * Parses a reply body into a locale and its texts, stopping at the first check that fails and
 * writing the reason to failure, which stays untouched on success. The texts are passed on with
 * their keys and values as they came.
 */
#include "game/i18n/remote_reply.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "game/i18n/locale_code.h"

namespace game::i18n {

namespace {
// Interface texts of one locale are a few kilobytes; anything near this is no reply of ours.
constexpr std::size_t kMaxReplyBytes = std::size_t(1) << 20;
}  // namespace

std::optional<RemoteReply> read_remote_reply(const std::string& body, const std::string& requested_locale,
                                             const std::string& current_locale, std::string& failure) {
    eng::JsonParseResult parsed = eng::json_parse(body, kMaxReplyBytes);
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        failure = eng::format("Remote i18n parse failed for locale: %s", current_locale);
        return std::nullopt;
    }
    const eng::Dictionary& reply = parsed.value.as_dictionary();
    const eng::Variant* data = reply.find("data");
    // A reply without data passes with an empty dictionary, while data of another type is refused.
    if (data != nullptr && !data->is_dictionary()) {
        failure = eng::format("Remote i18n payload missing data dictionary for locale: %s", current_locale);
        return std::nullopt;
    }
    RemoteReply out{requested_locale, data != nullptr ? data->as_dictionary() : eng::Dictionary()};
    if (const eng::Variant* lang = reply.find("lang")) {
        std::optional<std::string> checked = normalize_locale_checked(lang->to_string());
        if (!checked) {
            failure = eng::format("Remote i18n reply names an invalid locale for locale: %s", current_locale);
            return std::nullopt;
        }
        // A blank lang keeps the requested locale: when fr was asked for, lang pt_br gives pt-BR,
        // while an empty lang leaves fr.
        if (!checked->empty()) out.locale = *checked;
    }
    return out;
}

}  // namespace game::i18n
