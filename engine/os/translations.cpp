#include "engine/os/translations.h"

#include <mutex>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/os/system.h"

namespace eng {

namespace translations {

namespace {

struct Table {
    TableId id;
    std::string locale;  // in the matching form (see same_form)
    Messages messages;
};

struct Registry {
    std::mutex mutex;
    std::vector<Table> tables;  // in the order of registration
    TableId next_id = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Lower case with "_" as "-", so "fa_IR" and "fa-ir" are one locale.
std::string same_form(std::string_view locale) {
    std::string form = to_lower(locale);
    for (char& c : form) {
        if (c == '_') c = '-';
    }
    return form;
}

std::string language_of(const std::string& form) { return form.substr(0, form.find('-')); }

}  // namespace

TableId add(std::string_view locale, Messages messages) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const TableId id = r.next_id++;
    r.tables.push_back({id, same_form(locale), std::move(messages)});
    return id;
}

void remove(TableId id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.tables, [id](const Table& table) { return table.id == id; });
}

int count(std::string_view locale) {
    const std::string form = same_form(locale);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    int n = 0;
    for (const Table& table : r.tables) n += table.locale == form ? 1 : 0;
    return n;
}

std::optional<std::string> find(std::string_view key, std::string_view locale) {
    const std::string form = same_form(locale);
    const std::string language = language_of(form);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const std::string& wanted : {form, language}) {
        for (auto table = r.tables.rbegin(); table != r.tables.rend(); ++table) {
            if (table->locale != wanted) continue;
            if (auto it = table->messages.find(std::string(key)); it != table->messages.end()) return it->second;
        }
        if (wanted == language) break;
    }
    return std::nullopt;
}

}  // namespace translations

std::string tr(std::string_view key) {
    return translations::find(key, system::translation_locale()).value_or(std::string(key));
}

}  // namespace eng
