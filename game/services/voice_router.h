// VoiceRouter: the table of voices per language. For a locale it gives the
// hints by which the speech director picks a system voice and the packaged
// clip to play instead of system speech. Keys are trimmed, lower-cased codes
// with hyphens; a key without a row answers with its language's row, else
// the English one.
//
// VoiceBootstrap: a start-up node that, once the other services exist, fills
// the audio manager's default library, applies the accessibility settings
// and registers the default voices.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class VoiceRouter : public eng::Node {
    ENG_CLASS(VoiceRouter, eng::Node)

    static constexpr const char* kGlobalName = "VoiceRouter";
    static constexpr const char* kDefaultLocale = "en";

    VoiceRouter();

    void register_voice(const std::string& locale, const eng::PackedStringArray& hints,
                        const std::string& fallback_audio = "");
    bool has_locale(const std::string& locale) const;
    eng::Dictionary get_voice_config(const std::string& locale) const;
    eng::PackedStringArray get_tts_hints(const std::string& locale) const;
    std::string get_fallback_audio(const std::string& locale) const;
    std::string resolve_locale(const std::string& locale) const;

    // The built-in rows: en, fa, ar, zh, ru, tr.
    static void register_default_voices(VoiceRouter& router);

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Dictionary voices_;
};

class VoiceBootstrap : public eng::Node {
    ENG_CLASS(VoiceBootstrap, eng::Node)

    void bootstrap();
    bool is_ready() const { return bootstrap_done_; }

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    bool bootstrap_done_ = false;
    bool scheduled_ = false;
};

}  // namespace game::services
