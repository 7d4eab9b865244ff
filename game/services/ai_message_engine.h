// AIMessageEngine: message templates, several variants per key and locale,
// picked at random and filled from a context; falls back to the content
// store's "message" texts, then to the key itself. Can hand the text to the
// speech director.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class AIMessageEngine : public eng::Node {
    ENG_CLASS(AIMessageEngine, eng::Node)

public:
    AIMessageEngine();

    void register_template(const std::string& message_key, const std::string& locale, const eng::Array& variants);
    bool has_template(const std::string& message_key, const std::string& locale = "en") const;
    std::string make_message(const std::string& message_key, const std::string& locale = "en",
                             const eng::Dictionary& context = {});
    std::string make_guidance_message(const std::string& locale, const eng::Dictionary& puzzle_context);
    std::string make_reward_message(const std::string& locale, const eng::Dictionary& context);
    std::string make_warning_message(const std::string& locale, const eng::Dictionary& context);
    std::string speak_message(const std::string& message_key, const std::string& locale = "en",
                              const eng::Dictionary& context = {});
    eng::Array get_registered_keys() const;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Array variants_for(const std::string& message_key, const std::string& locale_key) const;

    eng::Dictionary templates_;  // message key -> (locale key -> variants)
};

}  // namespace game::services
