// What a log line may not hold: a person's data. Every line the log writes
// or captures passes through scrub_private first, so no caller can forget
// it. The scrub replaces, each with a short mark:
//   - values registered with keep_out_of_log (a player's name, phone, birth
//     date, a typed code or passcode), wherever they stand as a whole word;
//   - the value after a private key ("email": "...", device_id=..., X-Sign: ...):
//     names, e-mail, phone, birth date, account and device ids, tokens,
//     codes, passcodes and signatures;
//   - e-mail addresses, UUIDs, international phone numbers ("+" and digits)
//     and hexadecimal runs of 16 or more digits (ids, tokens, signatures).
#pragma once

#include <string>
#include <string_view>

namespace eng::log {

// The line with every private value replaced by its mark.
std::string scrub_private(std::string_view line);

// From now on `value` (trimmed; ignored when shorter than 3 characters) reads
// as `mark` in every line, letter case aside. The newest 64 values are kept.
void keep_out_of_log(std::string_view value, std::string_view mark);

}  // namespace eng::log
