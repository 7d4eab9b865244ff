// The economy ledger's record hash: the record's keys (less
// "client_snapshot_hash") in ascending order as key=stable-text, joined by
// "|", SHA-256 as lower-case hex. Stable text writes dictionaries with their
// keys sorted and lists in order, so equal records always give equal hashes.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game::services {

std::string economy_stable_text(const eng::Variant& value);
std::string economy_record_hash(const eng::Dictionary& record);

// Dollars rounded to three decimals, halves away from zero.
double round_money(double dollars);

}  // namespace game::services
