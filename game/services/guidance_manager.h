// GuidanceManager: guidance situations (intro start, puzzle start, corner
// hint, success, retry) mapped to message keys, resolved by the message
// templates and spoken; free text is spoken and shown as a subtitle.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class GuidanceManager : public eng::Node {
    ENG_CLASS(GuidanceManager, eng::Node)

public:
    GuidanceManager();

    std::string request_guidance(const std::string& guidance_key, const std::string& locale = "en",
                                 const eng::Dictionary& context = {});
    std::string speak_guidance(const std::string& guidance_key, const std::string& locale = "en",
                               const eng::Dictionary& context = {}, std::int64_t priority = 20);
    std::string show_guidance(const std::string& key_or_text, const std::string& locale = "en",
                              const eng::Dictionary& context = {});
    std::string hint_for_puzzle(const std::string& locale, const eng::Dictionary& context);
    std::string speak_puzzle_hint(const std::string& locale, const eng::Dictionary& context);
    std::string speak_retry(const std::string& locale, const eng::Dictionary& context);
    std::string speak_success(const std::string& locale, const eng::Dictionary& context);
    void register_rule(const std::string& guidance_key, const std::string& message_key);
    eng::Dictionary get_rules() const { return rules_; }

private:
    static void bind_members(eng::ClassInfo& c);

    eng::Dictionary rules_;  // guidance key -> message key
};

}  // namespace game::services
