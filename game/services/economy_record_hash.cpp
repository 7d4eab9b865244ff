/*
 * Turns an economy record into a text that does not depend on the order its keys were added, and
 * hashes that text. The record hash writes the top level itself and leaves each value to the
 * stable text, which calls itself for nested dictionaries and lists.
 */
#include "game/services/economy_record_hash.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"

namespace game::services {

namespace {

std::vector<std::string> sorted_keys(const eng::Dictionary& record) {
    const eng::PackedStringArray names = record.keys();
    std::vector<std::string> keys(names.begin(), names.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// A dictionary with b = [2, 1] and a = x gives {a:x,b:[2,1]}: keys move, list items do not.
std::string economy_stable_text(const eng::Variant& value) {
    if (value.is_dictionary()) {
        const eng::Dictionary& dictionary = value.as_dictionary();
        std::vector<std::string> parts;
        for (const std::string& key : sorted_keys(dictionary)) {
            parts.push_back(key + ":" + economy_stable_text(dictionary.get(key)));
        }
        return "{" + eng::join(parts, ",") + "}";
    }
    if (value.is_array()) {
        std::vector<std::string> parts;
        for (const eng::Variant& item : value.as_array()) parts.push_back(economy_stable_text(item));
        return "[" + eng::join(parts, ",") + "]";
    }
    return value.to_string();
}

std::string economy_record_hash(const eng::Dictionary& record) {
    std::vector<std::string> parts;
    for (const std::string& key : sorted_keys(record)) {
        // The hash cannot be part of its own input; skipping it lets a record hash the same before
        // and after the field is set.
        if (key == "client_snapshot_hash") continue;
        parts.push_back(key + "=" + economy_stable_text(record.get(key)));
    }
    return eng::crypto::sha256_hex(eng::join(parts, "|"));
}

// For example 1.2346 becomes 1234.6, then 1235, then 1.235.
double round_money(double dollars) { return std::round(dollars * 1000.0) / 1000.0; }

}  // namespace game::services
