// The player's own values read as a short mark in every log line from the
// moment the game holds them: the names, e-mail, phone and birth date of a
// profile record or of the profile file's profile section.
#pragma once

#include "engine/core/config_file.h"
#include "engine/core/variant.h"

namespace game::account {

void keep_person_out_of_logs(const eng::Dictionary& profile_record);
void keep_person_out_of_logs(const eng::ConfigFile& profile_file);

}  // namespace game::account
