/*
 * Ties each of four component types to one script path, written without a file extension.
 */
#include "game/wordhelp/wordhelp_classes.h"

#include "engine/scene/class_registry.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/kids_language_engine.h"
#include "game/wordhelp/kids_visual_card_system.h"
#include "game/wordhelp/pronunciation_audio_manager.h"

namespace game::wordhelp {

// A component added to this group needs its header included above and a line of its own here, or
// this function leaves it unregistered.
void register_wordhelp_classes() {
    using eng::class_registry::register_class;
    register_class<DictionaryVisualPanel>({"scripts/DictionaryVisualPanel"});
    register_class<KidsVisualCardSystem>({"scripts/KidsVisualCardSystem"});
    register_class<PronunciationAudioManager>({"scripts/PronunciationAudioManager"});
    register_class<KidsLanguageEngine>({"scripts/KidsLanguageEngine"});
}

}  // namespace game::wordhelp
