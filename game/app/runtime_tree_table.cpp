/*
 * Builds the fixed runtime scene tree as nested TreeEntry values and hands out one shared table of
 * them. Small helpers turn a name and a child list into an entry of a given kind; the module and
 * branch functions assemble their parts from these, and the table at the end joins the branches.
 * No engine node is created here, the result is plain data. Child order is kept as written through
 * each join, so moving a name within a list moves it in the table too.
 */
#include "game/app/runtime_tree_table.h"

#include <initializer_list>

namespace game::app {

namespace {

// The kind-specific helpers below all end here. Children arrive by value and are moved on, so a
// list passed as a temporary is not copied at this step. Leaving the list out makes a leaf.
TreeEntry entry(const char* name, const char* type, std::vector<TreeEntry> children = {}) {
    return TreeEntry{name, type, std::move(children)};
}
TreeEntry node(const char* name, std::vector<TreeEntry> children = {}) {
    return entry(name, kKindNode, std::move(children));
}
TreeEntry node2d(const char* name, std::vector<TreeEntry> children = {}) {
    return entry(name, kKindNode2D, std::move(children));
}
TreeEntry ui(const char* name, std::vector<TreeEntry> children = {}) {
    return entry(name, kKindControl, std::move(children));
}
TreeEntry layer(const char* name, std::vector<TreeEntry> children = {}) {
    return entry(name, kKindLayer, std::move(children));
}

// Plain leaf nodes, for the long rows of placeholders.
std::vector<TreeEntry> plain(std::initializer_list<const char*> names) {
    std::vector<TreeEntry> out;
    for (const char* name : names) out.push_back(node(name));
    return out;
}

// Takes a by value so it can be extended and returned, while the entries of b are copied in behind
// it. All of a comes first, then all of b; the nested calls in puzzle_module rely on that.
std::vector<TreeEntry> concat(std::vector<TreeEntry> a, const std::vector<TreeEntry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TreeEntry i18n_module() {
    return node("I18NModule", plain({"LocaleManager", "TranslationRepository", "FontManager", "RTLManager",
                                     "LanguageManifest", "FlagResolver", "CountryResolver", "LocaleCache",
                                     "LocaleValidator", "UITranslationBridge"}));
}

TreeEntry content_module() {
    return node("ContentModule", plain({"ContentCatalog", "QuestionBank", "PuzzleTextRepository",
                                        "ScenarioRepository", "ContentSelector", "DifficultyProfile",
                                        "ContentValidator", "ContentCache", "ContentVersioning"}));
}

TreeEntry puzzle_module() {
    // plain can make Node entries only, so a list that mixes kinds is joined from two: three
    // Node2D entries, then seven Node entries, ten children in all.
    TreeEntry board = node2d("PuzzleBoard", concat({node2d("BoardSurface"), node2d("PiecesLayer"),
                                                        node2d("TargetsLayer")},
                                                       plain({"PieceFactory", "PieceRenderer", "SnapValidator",
                                                              "NeighborSnapEngine", "PieceDragController",
                                                              "PuzzleCameraController",
                                                              "PuzzleCompletionController"})));
    TreeEntry overlay = layer("PuzzleOverlayLayer", {ui("PuzzleOverlayRoot"), ui("PuzzleMessagePanel"),
                                                         ui("PuzzleHintPanel"), ui("PuzzleCelebratePanel"),
                                                         ui("PuzzleWordLabelLayer")});
    TreeEntry fx = layer("PuzzleFXLayer", plain({"ConfettiController", "FlashController", "StickerController"}));
    // The inner concat calls build two halves and the outer one joins them: four plain nodes, the
    // board, six plain nodes, the overlay, then fx, 13 children in that order. Counting the module
    // and everything below it, this branch has 32 entries.
    return node("PuzzleModule",
                concat(concat(plain({"PuzzleSessionManager", "PuzzleState", "PuzzleGenerator", "PuzzleConfig"}),
                              {board}),
                       concat(plain({"PuzzleWordRenderer", "PuzzleFlowController", "PuzzleRewardBridge",
                                     "PuzzleAudioBridge", "PuzzleAnalyticsBridge", "PuzzleSaveBridge"}),
                              {overlay, fx})));
}

TreeEntry reward_module() {
    return node("RewardModule", plain({"RewardManager", "RewardRules", "WalletManager", "CoinCalculator",
                                       "StreakManager", "ClaimManager", "PrizeCatalog", "RewardValidator",
                                       "RewardHistory", "RewardBridge"}));
}

TreeEntry network_module() {
    return node("NetworkModule", plain({"APIClient", "RequestRouter", "AuthManager", "TokenManager",
                                        "SessionManager", "EndpointRegistry", "PayloadSigner", "RetryPolicy",
                                        "RateLimitGuard", "ConnectivityMonitor", "ResponseValidator"}));
}

TreeEntry save_module() {
    return node("SaveModule", plain({"SaveManager", "LocalSaveProvider", "CloudSaveProvider", "SaveSerializer",
                                     "SaveValidator", "ConflictResolver", "RecoveryManager", "BackupManager",
                                     "VersionTracker", "SaveSyncBridge"}));
}

TreeEntry audio_module() {
    return node("AudioModule", plain({"AudioManager", "MusicController", "SFXController", "VoiceController",
                                      "AmbienceController", "AudioLibrary", "AudioSettings", "BusRouter",
                                      "AudioStateTracker", "AudioEventBridge"}));
}

TreeEntry ui_module() {
    // Two kinds share this parent: 14 Node entries go in first, then the loop appends ten Control
    // entries, 24 in all. Moving a name from one list to the other changes its kind as well as its
    // position.
    std::vector<TreeEntry> ui_root_children =
        plain({"ScreenFlowController", "WelcomeScreenController", "HUDController", "PopupController",
               "DialogController", "TopBarController", "StatusPanelController", "ToastController",
               "CelebrationController", "LanguagePanelController", "SettingsPanelController",
               "AccessibilityUIBridge", "ThemeManager", "UIStateBinder"});
    for (const char* name : {"WelcomeScreen", "HUDRoot", "PopupRoot", "DialogRoot", "TopBarRoot", "StatusPanelRoot",
                             "ToastRoot", "CelebrationRoot", "LanguagePanelRoot", "SettingsPanelRoot"}) {
        ui_root_children.push_back(ui(name));
    }
    return node("UIModule", {node("UIManager"), layer("UILayer", {ui("UIRoot", std::move(ui_root_children))}),
                             layer("OverlayLayer", {ui("OverlayRoot")}), layer("IntroLayer", {ui("IntroRoot")})});
}

TreeEntry boot() {
    // Entries nest by value, so the registry has to be complete before it goes into the kernel; a
    // child added to this variable afterwards would not appear in the finished tree.
    TreeEntry registry = node("ModuleRegistry", {i18n_module(), content_module(), puzzle_module(),
                                                     reward_module(), network_module(), save_module(),
                                                     audio_module(), ui_module()});
    TreeEntry kernel = node("GameKernel", concat(plain({"CoreOrchestrator", "LifecycleManager", "SignalRouter",
                                                            "DependencyGraph", "StartupSequence"}),
                                                     {registry}));
    return node("Boot", {kernel});
}

TreeEntry main_game() {
    TreeEntry background = node2d("QBK_BG", {node2d("BG_Welcome"), node2d("BG_Starlingmoor"),
                                                 node2d("BG_Vancouver")});
    TreeEntry puzzle_root = node2d("PuzzleRoot", {node2d("PuzzleBoardView"), node2d("PiecesView"),
                                                      node2d("TargetsView"), node2d("PuzzleCamera")});
    // Each nesting level here is a link in a node's path, for example
    // MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleCamera. Renaming or regrouping a parent
    // therefore changes the path of everything below it.
    TreeEntry presentation = node("PresentationRoot", {background, puzzle_root,
                                                           layer("OverlayMount", {ui("OverlayMountRoot")}),
                                                           layer("UIMount", {ui("UIMountRoot")})});
    return node("MainGame", {node("MainGameController"), node("GameShell", {presentation})});
}

}  // namespace

const std::vector<TreeEntry>& runtime_tree_table() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls rebuild nothing. The four branches hold 1, 138, 17 and 3 entries,
    // which gives the total of 159.
    static const std::vector<TreeEntry> table = {
        node("EventBus"),
        boot(),
        main_game(),
        node("Diagnostics", plain({"DebugConsole", "AnalyticsRoot"})),
    };
    return table;
}

}  // namespace game::app
