// The content store's "message" texts, asked for when a message service's
// own table holds none: the id key_locale, then key_language, then key_en.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game::services {

// The first non-blank text found; empty without a content store or text.
std::string content_message_fallback(const eng::Node& from, const std::string& message_key,
                                     const std::string& locale_key);

// Every "{name}" field replaced by the text of the context's value, in the
// context's order.
std::string fill_placeholders(std::string text, const eng::Dictionary& context);

}  // namespace game::services
