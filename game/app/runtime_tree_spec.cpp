/*
 * Describes the game's node tree as plain data, nested entries of a name, a kind and children,
 * without creating a node. Small helpers at the top fix the kind and join rows of children; one
 * function per module builds a subtree from them, and boot and main_game nest those into larger
 * ones. runtime_tree_spec gathers the results into a list that is built once and handed out by
 * reference. The order of children is the order in which they are written here, and nothing checks
 * for repeated names.
 */
#include "game/app/runtime_tree_spec.h"

#include <initializer_list>

namespace game::app {

namespace {

// Children are taken by value and moved on, so a temporary list passes through the wrappers below
// without being copied at each step.
TreeSpecEntry entry(const char* name, const char* type, std::vector<TreeSpecEntry> children = {}) {
    return TreeSpecEntry{name, type, std::move(children)};
}
// This and the three wrappers after it differ only in the kind they pass. Leaving out the children
// makes a leaf.
TreeSpecEntry node(const char* name, std::vector<TreeSpecEntry> children = {}) {
    return entry(name, kKindNode, std::move(children));
}
TreeSpecEntry node2d(const char* name, std::vector<TreeSpecEntry> children = {}) {
    return entry(name, kKindNode2D, std::move(children));
}
TreeSpecEntry ui(const char* name, std::vector<TreeSpecEntry> children = {}) {
    return entry(name, kKindControl, std::move(children));
}
TreeSpecEntry layer(const char* name, std::vector<TreeSpecEntry> children = {}) {
    return entry(name, kKindLayer, std::move(children));
}

// Plain leaf nodes, for the long rows of placeholders.
std::vector<TreeSpecEntry> plain(std::initializer_list<const char*> names) {
    std::vector<TreeSpecEntry> out;
    for (const char* name : names) out.push_back(node(name));
    return out;
}

// Needed because one braced list cannot hold both single entries and a row made by plain. The
// first list is taken by value, extended and returned, and the second is copied in after it, so
// nested calls keep the written order.
std::vector<TreeSpecEntry> concat(std::vector<TreeSpecEntry> a, const std::vector<TreeSpecEntry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A flat module: one parent with a single row of plain leaves. The content, reward, network, save
// and audio modules have the same shape, so adding a part to one of them means adding a name to
// its row.
TreeSpecEntry i18n_module() {
    return node("I18NModule", plain({"LocaleManager", "TranslationRepository", "FontManager", "RTLManager",
                                     "LanguageManifest", "FlagResolver", "CountryResolver", "LocaleCache",
                                     "LocaleValidator", "UITranslationBridge"}));
}

TreeSpecEntry content_module() {
    return node("ContentModule", plain({"ContentCatalog", "QuestionBank", "PuzzleTextRepository",
                                        "ScenarioRepository", "ContentSelector", "DifficultyProfile",
                                        "ContentValidator", "ContentCache", "ContentVersioning"}));
}

TreeSpecEntry puzzle_module() {
    // The three 2D entries come first, followed by seven plain ones, ten children in all. The 2D
    // kind is kept for the board and these three; the parts after them are plain nodes.
    TreeSpecEntry board = node2d("PuzzleBoard", concat({node2d("BoardSurface"), node2d("PiecesLayer"),
                                                        node2d("TargetsLayer")},
                                                       plain({"PieceFactory", "PieceRenderer", "SnapValidator",
                                                              "NeighborSnapEngine", "PieceDragController",
                                                              "PuzzleCameraController",
                                                              "PuzzleCompletionController"})));
    // PuzzleOverlayRoot is a sibling of the panels, not their parent, so the hint panel's path is
    // PuzzleOverlayLayer/PuzzleHintPanel. In ui_module, by contrast, the screens sit inside
    // UIRoot.
    TreeSpecEntry overlay = layer("PuzzleOverlayLayer", {ui("PuzzleOverlayRoot"), ui("PuzzleMessagePanel"),
                                                         ui("PuzzleHintPanel"), ui("PuzzleCelebratePanel"),
                                                         ui("PuzzleWordLabelLayer")});
    TreeSpecEntry fx = layer("PuzzleFXLayer", plain({"ConfettiController", "FlashController", "StickerController"}));
    // Read the nested calls from the inside out: four plain nodes, the board, six plain nodes,
    // then the two layers, 13 children with the board at index 4.
    return node("PuzzleModule",
                concat(concat(plain({"PuzzleSessionManager", "PuzzleState", "PuzzleGenerator", "PuzzleConfig"}),
                              {board}),
                       concat(plain({"PuzzleWordRenderer", "PuzzleFlowController", "PuzzleRewardBridge",
                                     "PuzzleAudioBridge", "PuzzleAnalyticsBridge", "PuzzleSaveBridge"}),
                              {overlay, fx})));
}

TreeSpecEntry reward_module() {
    return node("RewardModule", plain({"RewardManager", "RewardRules", "WalletManager", "CoinCalculator",
                                       "StreakManager", "ClaimManager", "PrizeCatalog", "RewardValidator",
                                       "RewardHistory", "RewardBridge"}));
}

TreeSpecEntry network_module() {
    return node("NetworkModule", plain({"APIClient", "RequestRouter", "AuthManager", "TokenManager",
                                        "SessionManager", "EndpointRegistry", "PayloadSigner", "RetryPolicy",
                                        "RateLimitGuard", "ConnectivityMonitor", "ResponseValidator"}));
}

TreeSpecEntry save_module() {
    return node("SaveModule", plain({"SaveManager", "LocalSaveProvider", "CloudSaveProvider", "SaveSerializer",
                                     "SaveValidator", "ConflictResolver", "RecoveryManager", "BackupManager",
                                     "VersionTracker", "SaveSyncBridge"}));
}

TreeSpecEntry audio_module() {
    return node("AudioModule", plain({"AudioManager", "MusicController", "SFXController", "VoiceController",
                                      "AmbienceController", "AudioLibrary", "AudioSettings", "BusRouter",
                                      "AudioStateTracker", "AudioEventBridge"}));
}

TreeSpecEntry ui_module() {
    // UIRoot gets 24 children: these 14 plain controllers at indexes 0 to 13, then the ten
    // controls added by the loop, with WelcomeScreen at index 14. The controllers at 1 to 10 are
    // in the same order as the controls they share a name with, so a new pair belongs at the
    // matching place in both lists.
    std::vector<TreeSpecEntry> ui_root_children =
        plain({"ScreenFlowController", "WelcomeScreenController", "HUDController", "PopupController",
               "DialogController", "TopBarController", "StatusPanelController", "ToastController",
               "CelebrationController", "LanguagePanelController", "SettingsPanelController",
               "AccessibilityUIBridge", "ThemeManager", "UIStateBinder"});
    for (const char* name : {"WelcomeScreen", "HUDRoot", "PopupRoot", "DialogRoot", "TopBarRoot", "StatusPanelRoot",
                             "ToastRoot", "CelebrationRoot", "LanguagePanelRoot", "SettingsPanelRoot"}) {
        ui_root_children.push_back(ui(name));
    }
    // The list is moved because this is its last use; it must not be read after this line.
    return node("UIModule", {node("UIManager"), layer("UILayer", {ui("UIRoot", std::move(ui_root_children))}),
                             layer("OverlayLayer", {ui("OverlayRoot")}), layer("IntroLayer", {ui("IntroRoot")})});
}

TreeSpecEntry boot() {
    // Subtrees are built from the inside out, since an entry needs its children when it is made. A
    // braced list copies its entries into the vector, so each module is copied again at every
    // level above it; that cost is paid once, as the finished list is static.
    TreeSpecEntry registry = node("ModuleRegistry", {i18n_module(), content_module(), puzzle_module(),
                                                     reward_module(), network_module(), save_module(),
                                                     audio_module(), ui_module()});
    // The registry follows the five plain nodes as the kernel's last child, which puts a module at
    // a path such as Boot/GameKernel/ModuleRegistry/AudioModule.
    TreeSpecEntry kernel = node("GameKernel", concat(plain({"CoreOrchestrator", "LifecycleManager", "SignalRouter",
                                                            "DependencyGraph", "StartupSequence"}),
                                                     {registry}));
    return node("Boot", {kernel});
}

TreeSpecEntry main_game() {
    TreeSpecEntry background = node2d("QBK_BG", {node2d("BG_Welcome"), node2d("BG_Starlingmoor"),
                                                 node2d("BG_Vancouver")});
    TreeSpecEntry puzzle_root = node2d("PuzzleRoot", {node2d("PuzzleBoardView"), node2d("PiecesView"),
                                                      node2d("TargetsView"), node2d("PuzzleCamera")});
    // Holds what is seen: backgrounds and puzzle views as 2D nodes, and the two mounts as layers
    // with one control each. These are separate entries from the module tree's, so PuzzleBoardView
    // here and PuzzleBoard under PuzzleModule are two different nodes.
    TreeSpecEntry presentation = node("PresentationRoot", {background, puzzle_root,
                                                           layer("OverlayMount", {ui("OverlayMountRoot")}),
                                                           layer("UIMount", {ui("UIMountRoot")})});
    return node("MainGame", {node("MainGameController"), node("GameShell", {presentation})});
}

}  // namespace

// Returns four top-level entries with no common parent. The list is built on the first call, which
// the language makes safe when threads race to it, and later calls return the same object. The
// reference stays valid until static objects are destroyed at exit, so callers need no copy.
const std::vector<TreeSpecEntry>& runtime_tree_spec() {
    static const std::vector<TreeSpecEntry> spec = {
        node("EventBus"),
        boot(),
        main_game(),
        node("Diagnostics", plain({"DebugConsole", "AnalyticsRoot"})),
    };
    return spec;
}

}  // namespace game::app
