// I18NCore: the older localisation core beside the live service. It works as
// the live service does, except that it announces its changes as events on
// the event bus, registers one translation table per text bucket with the
// engine's translation registry, turns a control at the root of the current
// scene to the locale's writing direction, primes 19 built-in intro texts
// (filling only missing keys) and keeps no cache file.
//
// I18nService_DISABLED is the same core without server texts and without
// built-in texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/os/translations.h"
#include "game/i18n/i18n_service.h"

namespace game::i18n {

// One translation table registered with the engine: the messages of one
// bucket under its locale.
struct TranslationTable {
    std::string locale;
    eng::translations::TableId id = 0;
};

class I18NCore : public I18nService {
    ENG_CLASS(I18NCore, I18nService)

public:
    static constexpr int kIntroTextCount = 19;

    I18NCore();
    ~I18NCore() override;

    std::string event_bus_path;

    bool set_locale(const std::string& locale, bool save = true) override;
    void set_translation(const std::string& locale, const std::string& key, const std::string& value) override;
    bool load_manifest_from_file(const std::string& path = "") override;
    bool load_ui_csv_from_file(const std::string& path = "") override;
    bool ingest_ui_pack_dict(const eng::Dictionary& pack);
    // The tables registered so far and not yet unregistered, in the order of registration.
    const std::vector<TranslationTable>& owned_translations() const { return owned_translations_; }

    void _ready() override;

protected:
    // The disabled copy has neither server texts nor built-in texts.
    bool has_server_texts_ = true;
    bool has_builtin_texts_ = true;

private:
    static void bind_members(eng::ClassInfo& c);
    void find_event_bus();
    void publish(const char* event_name, const eng::Dictionary& payload) const;
    void apply_to_platform() const;
    void prime_builtin_texts();
    void rebuild_all_tables();
    void rebuild_table(const std::string& locale);
    void handle_remote_reply(const eng::net::HttpResponse& response) override;

    eng::WeakRef<eng::Node> event_bus_;
    std::vector<TranslationTable> owned_translations_;
};

class I18nService_DISABLED : public I18NCore {
    ENG_CLASS(I18nService_DISABLED, I18NCore)

public:
    I18nService_DISABLED();

private:
    static void bind_members(eng::ClassInfo&) {}
};

}  // namespace game::i18n
