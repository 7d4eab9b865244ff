// Registers the server layer's components by name.
#pragma once

namespace game::server {

void register_server_classes();

}  // namespace game::server
