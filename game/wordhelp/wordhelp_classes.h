// Registers the word-help components by their names and packaged paths.
#pragma once

namespace game::wordhelp {

void register_wordhelp_classes();

}  // namespace game::wordhelp
