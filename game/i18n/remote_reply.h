// Reading the game server's interface-text reply: a JSON object with an
// optional "lang" (a locale code) and an optional "data" object of texts.
#pragma once

#include <optional>
#include <string>

#include "engine/core/variant.h"

namespace game::i18n {

struct RemoteReply {
    std::string locale;  // the reply's normalised "lang", else the locale asked for
    eng::Dictionary texts;
};

// The reply of a transfer that got status 200, or nothing with `failure`
// set to the log line that says why (`current_locale` names the locale there).
std::optional<RemoteReply> read_remote_reply(const std::string& body, const std::string& requested_locale,
                                             const std::string& current_locale, std::string& failure);

}  // namespace game::i18n
