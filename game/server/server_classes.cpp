/*
 * Ties the server layer's C++ classes to the path-like names under which the class registry knows
 * them. The strings are the contract: changing one breaks whoever asks for the class by that name,
 * while renaming the C++ class does not.
 */
#include "game/server/server_classes.h"

#include "engine/scene/class_registry.h"
#include "game/server/global_session_sync.h"
#include "game/server/probes/animal_image_lister.h"
#include "game/server/probes/ping_probe.h"
#include "game/server/probes/register_probe.h"
#include "game/server/probes/shadow_soft_gate.h"
#include "game/server/qbk_client.h"
#include "game/server/request_queue_gate.h"
#include "game/server/request_signer_v1.h"
#include "game/server/security_manager.h"
#include "game/server/server_time_probe.h"
#include "game/server/server_word_translation.h"
#include "game/server/single_flight_gate.h"

namespace game::server {

void register_server_classes() {
    using eng::class_registry::register_class;
    register_class<QbkClient>({"server/QbkClient"});
    register_class<RequestQueueGate>({"server/QBKGate"});
    register_class<SingleFlightGate>({"qbk/gate/QBKRequestGate"});
    // One class may carry several names; both of these lead to SecurityManager.
    register_class<SecurityManager>({"core/SecurityManager", "QBK_SecurityManager"});
    // The registered name need not resemble the class: "core/NetworkManager" is served by
    // RequestSignerV1.
    register_class<RequestSignerV1>({"core/NetworkManager"});
    register_class<GlobalSessionSync>({"scripts/QBK_GlobalSessionSync"});
    register_class<ServerWordTranslation>({"scripts/DictionaryServerTranslation"});
    register_class<ServerTimeProbe>({"server/ServerTimeProbe"});
#ifdef QBK_DIAGNOSTIC_PROBES
    // The probes are registered only in builds that define QBK_DIAGNOSTIC_PROBES, so other code
    // must not count on these names being present.
    register_class<QbkAuthTest>({"qbk/probes/qbk_auth_test"});
    register_class<QbkProgressTest>({"qbk/probes/qbk_progress_test"});
    register_class<RegisterProbe>({"qbk/probes/qbk_register_test"});
    register_class<ShadowSoftGate>({"QBK_Module1_ShadowSoftGate"});
    register_class<AnimalImageLister>({"animal_loader_example"});
#endif
}

}  // namespace game::server
