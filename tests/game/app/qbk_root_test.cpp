// The runtime root component completing its fixed skeleton.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/os/log.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/app/qbk_root.h"
#include "game/app/runtime_tree_table.h"

using game::app::QBKRoot;
using game::app::TreeEntry;

namespace {

// Every entry of the skeleton with its path below the root, in table order.
void flatten(const std::vector<TreeEntry>& entries, const std::string& prefix,
             std::vector<std::pair<std::string, const TreeEntry*>>& out) {
    // Depth-first, parent before children: "Boot" is followed by "Boot/GameKernel" and what lies
    // below it. The result keeps pointers to the entries, not copies, so the entries must outlive
    // it.
    for (const TreeEntry& entry : entries) {
        const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
        out.emplace_back(path, &entry);
        flatten(entry.children, path, out);
    }
}

std::vector<std::pair<std::string, const TreeEntry*>> flat_table() {
    std::vector<std::pair<std::string, const TreeEntry*>> out;
    flatten(game::app::runtime_tree_table(), "", out);
    return out;
}

// The skeleton as written out for the runtime scene: each parent (a path
// below the root component) with its children in order; a child is a plain
// node unless marked (2D), (UI) or (layer).
struct SkeletonRow {
    // An empty string stands for the root component itself.
    const char* parent;
    const char* children;
};
// A second, hand-written copy of the structure, so a slip in the program's own table shows up as a
// difference. Adjacent literals are joined by the compiler, so a line that breaks between a name
// and its mark must keep the space at its end.
const SkeletonRow kSkeleton[] = {
    {"", "EventBus, Boot, MainGame, Diagnostics"},
    {"Boot", "GameKernel"},
    {"Boot/GameKernel",
     "CoreOrchestrator, LifecycleManager, SignalRouter, DependencyGraph, StartupSequence, "
     "ModuleRegistry"},
    {"Boot/GameKernel/ModuleRegistry",
     "I18NModule, ContentModule, PuzzleModule, RewardModule, NetworkModule, SaveModule, "
     "AudioModule, UIModule"},
    {"Boot/GameKernel/ModuleRegistry/I18NModule",
     "LocaleManager, TranslationRepository, FontManager, RTLManager, LanguageManifest, "
     "FlagResolver, CountryResolver, LocaleCache, LocaleValidator, UITranslationBridge"},
    {"Boot/GameKernel/ModuleRegistry/ContentModule",
     "ContentCatalog, QuestionBank, PuzzleTextRepository, ScenarioRepository, "
     "ContentSelector, DifficultyProfile, ContentValidator, ContentCache, "
     "ContentVersioning"},
    {"Boot/GameKernel/ModuleRegistry/PuzzleModule",
     "PuzzleSessionManager, PuzzleState, PuzzleGenerator, PuzzleConfig, PuzzleBoard (2D), "
     "PuzzleWordRenderer, PuzzleFlowController, PuzzleRewardBridge, PuzzleAudioBridge, "
     "PuzzleAnalyticsBridge, PuzzleSaveBridge, PuzzleOverlayLayer (layer), PuzzleFXLayer "
     "(layer)"},
    {"Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard",
     "BoardSurface (2D), PiecesLayer (2D), TargetsLayer (2D), PieceFactory, PieceRenderer, "
     "SnapValidator, NeighborSnapEngine, PieceDragController, PuzzleCameraController, "
     "PuzzleCompletionController"},
    {"Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleOverlayLayer",
     "PuzzleOverlayRoot (UI), PuzzleMessagePanel (UI), PuzzleHintPanel (UI), "
     "PuzzleCelebratePanel (UI), PuzzleWordLabelLayer (UI)"},
    {"Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleFXLayer", "ConfettiController, FlashController, StickerController"},
    {"Boot/GameKernel/ModuleRegistry/RewardModule",
     "RewardManager, RewardRules, WalletManager, CoinCalculator, StreakManager, "
     "ClaimManager, PrizeCatalog, RewardValidator, RewardHistory, RewardBridge"},
    {"Boot/GameKernel/ModuleRegistry/NetworkModule",
     "APIClient, RequestRouter, AuthManager, TokenManager, SessionManager, "
     "EndpointRegistry, PayloadSigner, RetryPolicy, RateLimitGuard, ConnectivityMonitor, "
     "ResponseValidator"},
    {"Boot/GameKernel/ModuleRegistry/SaveModule",
     "SaveManager, LocalSaveProvider, CloudSaveProvider, SaveSerializer, SaveValidator, "
     "ConflictResolver, RecoveryManager, BackupManager, VersionTracker, SaveSyncBridge"},
    {"Boot/GameKernel/ModuleRegistry/AudioModule",
     "AudioManager, MusicController, SFXController, VoiceController, AmbienceController, "
     "AudioLibrary, AudioSettings, BusRouter, AudioStateTracker, AudioEventBridge"},
    {"Boot/GameKernel/ModuleRegistry/UIModule", "UIManager, UILayer (layer), OverlayLayer (layer), IntroLayer (layer)"},
    {"Boot/GameKernel/ModuleRegistry/UIModule/UILayer", "UIRoot (UI)"},
    {"Boot/GameKernel/ModuleRegistry/UIModule/UILayer/UIRoot",
     "ScreenFlowController, WelcomeScreenController, HUDController, PopupController, "
     "DialogController, TopBarController, StatusPanelController, ToastController, "
     "CelebrationController, LanguagePanelController, SettingsPanelController, "
     "AccessibilityUIBridge, ThemeManager, UIStateBinder, WelcomeScreen (UI), HUDRoot "
     "(UI), PopupRoot (UI), DialogRoot (UI), TopBarRoot (UI), StatusPanelRoot (UI), "
     "ToastRoot (UI), CelebrationRoot (UI), LanguagePanelRoot (UI), SettingsPanelRoot (UI)"},
    {"Boot/GameKernel/ModuleRegistry/UIModule/OverlayLayer", "OverlayRoot (UI)"},
    {"Boot/GameKernel/ModuleRegistry/UIModule/IntroLayer", "IntroRoot (UI)"},
    {"MainGame", "MainGameController, GameShell"},
    {"MainGame/GameShell", "PresentationRoot"},
    {"MainGame/GameShell/PresentationRoot", "QBK_BG (2D), PuzzleRoot (2D), OverlayMount (layer), UIMount (layer)"},
    {"MainGame/GameShell/PresentationRoot/QBK_BG", "BG_Welcome (2D), BG_Starlingmoor (2D), BG_Vancouver (2D)"},
    {"MainGame/GameShell/PresentationRoot/PuzzleRoot", "PuzzleBoardView (2D), PiecesView (2D), TargetsView (2D), PuzzleCamera (2D)"},
    {"MainGame/GameShell/PresentationRoot/OverlayMount", "OverlayMountRoot (UI)"},
    {"MainGame/GameShell/PresentationRoot/UIMount", "UIMountRoot (UI)"},
    {"Diagnostics", "DebugConsole, AnalyticsRoot"},
};

// "Name (2D)" -> {"Name", "Node2D"}; the kinds are the engine's class names.
std::pair<std::string, std::string> name_and_kind(std::string child) {
    // The marks include the space before the bracket, so cutting one off leaves the bare name:
    // "PuzzleBoard (2D)" becomes "PuzzleBoard" and "Node2D".
    static const std::map<std::string, std::string> kinds = {{" (2D)", "Node2D"}, {" (UI)", "Control"}, {" (layer)", "CanvasLayer"}};
    for (const auto& [mark, kind] : kinds) {
        if (child.ends_with(mark)) return {child.substr(0, child.size() - mark.size()), kind};
    }
    return {child, "Node"};
}

// Every descendant's path below `root`, depth-first in child order.
void walk(const eng::Node* node, const std::string& prefix, std::vector<std::string>& out) {
    // The starting node itself is left out, so the length of the result can be compared directly
    // with the number of skeleton entries.
    for (const eng::Node* child : node->get_children()) {
        const std::string path = prefix.empty() ? child->get_name() : prefix + "/" + child->get_name();
        out.push_back(path);
        walk(child, path, out);
    }
}

// Adds a chain of plain nodes below `parent` ("A/B/C") and returns the last.
eng::Node* add_path(eng::Node* parent, const std::string& path) {
    size_t start = 0;
    // Handles one path segment per turn and leaves through the break after the last one, when no
    // further slash is found.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Existing segments are reused. After a chain under "MainGame/GameShell", asking for
        // "MainGame/PuzzleBoard" keeps MainGame and appends PuzzleBoard behind GameShell. The
        // child order checked later depends on this.
        eng::Node* next = parent->get_node_or_null(eng::NodePath(name));
        if (next == nullptr) {
            next = new eng::Node();
            next->set_name(name);
            parent->add_child(next);
        }
        parent = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parent;
}

// Returns the node, so it can be created and named in one expression. The type comes back as
// eng::Node*, which is why the fixture casts the root again.
eng::Node* named(eng::Node* node, const std::string& name) {
    node->set_name(name);
    return node;
}

class QBKRootTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    // Created outside the tree, so a test can put nodes below it before it enters. A test that
    // never adds it to the tree has to free it itself.
    QBKRoot* root = static_cast<QBKRoot*>(named(new QBKRoot(), "qbk_root_master"));
};

}  // namespace

TEST_F(QBKRootTest, TheSkeletonHas159EntriesOfTheFourKinds) {
    std::map<std::string, int> kinds;
    for (const auto& [path, entry] : flat_table()) ++kinds[entry->type];
    EXPECT_EQ(flat_table().size(), 159u);
    // The four counts add up to the total: 119 + 20 + 13 + 7 = 159. When an entry is added, both
    // this line and the totals of 159 have to change.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Node", 119}, {"Control", 20}, {"Node2D", 13}, {"CanvasLayer", 7}}));
}

TEST_F(QBKRootTest, AnEmptyRootGetsEveryNodeInTableOrderWithItsKind) {
    eng::log::Capture capture;
    tree.get_root()->add_child(root);

    std::size_t made = 0;
    for (const SkeletonRow& row : kSkeleton) {
        // An empty parent string selects the root directly instead of being looked up as a path.
        eng::Node* parent = *row.parent ? root->get_node_or_null(eng::NodePath(row.parent)) : root;
        ASSERT_NE(parent, nullptr) << row.parent;
        std::vector<std::string> expected, kinds, actual, actual_kinds;
        std::stringstream children(row.children);
        // Skips the blank after a comma, then reads up to the next comma. The last name has no
        // comma behind it; getline still succeeds there, because it read characters before the
        // end, and the loop stops on the next turn.
        for (std::string child; std::getline(children >> std::ws, child, ',');) {
            const auto [name, kind] = name_and_kind(child);
            expected.push_back(name);
            kinds.push_back(kind);
        }
        for (const eng::Node* child : parent->get_children()) {
            actual.push_back(child->get_name());
            // Compares the exact class name, so a derived class would fail here although it would
            // be accepted as an existing node.
            actual_kinds.push_back(child->get_class());
        }
        EXPECT_EQ(actual, expected) << row.parent;
        // Created nodes are exactly the kind the skeleton names, with no behaviour.
        EXPECT_EQ(actual_kinds, kinds) << row.parent;
        made += expected.size();
    }
    // The rows add up to 159 and the walk below finds 159 nodes as well. Together this rules out
    // nodes under a parent that the rows do not list.
    EXPECT_EQ(made, 159u);
    std::vector<std::string> every_path;
    walk(root, "", every_path);
    EXPECT_EQ(every_path.size(), 159u);
    EXPECT_EQ(capture.printed(), (std::vector<std::string>{"[QBKRoot] Squirrel architecture verified/created."}));
    // The root started empty, so there was no existing node whose kind could differ.
    EXPECT_TRUE(capture.warnings().empty());

    eng::Node* board = root->get_node_or_null("Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard");
    // The created board is a bare Node2D. The method belongs to behaviour that the skeleton does
    // not supply.
    EXPECT_FALSE(board->has_method("build_puzzle"));
}

TEST_F(QBKRootTest, ExistingNodesStayAndOnlyAMismatchedKindWarns) {
    // A picture sprite where a 2D node belongs, a plain node where the board
    // belongs, a board in the wrong place and a child the table does not name.
    eng::Node* background = add_path(root, "MainGame/GameShell/PresentationRoot/QBK_BG");
    // Sprite2D derives from Node2D, so it fits the entry and must be kept without a warning.
    eng::Node* sprite = named(new eng::Sprite2D(), "BG_Welcome");
    background->add_child(sprite);
    eng::Node* plain_board = add_path(root, "Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard");
    eng::Node* stray_board = add_path(root, "MainGame/PuzzleBoard");
    eng::Node* extra = add_path(root, "MainGame/StarlingmoorRoot");
    eng::Node* main_game = root->get_node_or_null("MainGame");
    // QBK_BG was made plain above: it is a 2D node in the table.
    eng::log::Capture capture;
    // The capture starts only just before this call, and entering the tree is what runs the walk,
    // so the lines checked below stem from it.
    tree.get_root()->add_child(root);

    EXPECT_EQ(root->get_node_or_null("MainGame/GameShell/PresentationRoot/QBK_BG/BG_Welcome"), sprite);
    EXPECT_EQ(root->get_node_or_null("Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard"), plain_board);
    // A kept node of the wrong kind still gets its missing children, so a mismatch does not stop
    // the walk below it.
    for (const char* child : {"BoardSurface", "PiecesLayer", "TargetsLayer", "PuzzleCompletionController"}) {
        EXPECT_NE(plain_board->get_node_or_null(child), nullptr) << child;
    }
    // Nodes are matched by their place and not by name alone: a PuzzleBoard under MainGame gets
    // none of the board's children.
    EXPECT_EQ(stray_board->get_child_count(), 0);
    EXPECT_EQ(root->get_node_or_null("MainGame/StarlingmoorRoot"), extra);

    // Children the table does not name stay in front; created ones follow in order.
    std::vector<std::string> names;
    for (eng::Node* child : main_game->get_children()) names.push_back(child->get_name());
    // The table puts MainGameController before GameShell, but GameShell already existed. Created
    // nodes are appended and existing ones are not moved, so the controller ends up last.
    EXPECT_EQ(names, (std::vector<std::string>{"GameShell", "PuzzleBoard", "StarlingmoorRoot", "MainGameController"}));

    // The warnings come in table order, Boot before MainGame, although QBK_BG was made first.
    // Comparing the whole list also shows that the sprite, the stray board and the extra child
    // caused none.
    EXPECT_EQ(capture.warnings(),
              (std::vector<std::string>{
                  "[QBKRoot] Existing node 'PuzzleModule/PuzzleBoard' has type Node but the runtime tree expects Node2D. "
                  "Keeping existing node.",
                  "[QBKRoot] Existing node 'PresentationRoot/QBK_BG' has type Node but the runtime tree expects Node2D. "
                  "Keeping existing node.",
              }));
}

TEST_F(QBKRootTest, TheWalkRunsOnceEvenWhenTheSceneMoves) {
    eng::Node* holder = named(new eng::Node(), "RuntimeContainer");
    tree.get_root()->add_child(holder);
    eng::log::Capture capture;
    // The first entry into the tree runs the walk; the reparent below makes the root enter a
    // second time, as happens when the launcher promotes the runtime.
    holder->add_child(root);
    root->reparent(tree.get_root());
    EXPECT_EQ(capture.printed().size(), 1u);
    // The four top entries are EventBus, Boot, MainGame and Diagnostics. A second walk must not
    // have added copies.
    EXPECT_EQ(root->get_child_count(), 4);
}

TEST_F(QBKRootTest, KindTestsAndUnknownKinds) {
    eng::Node* plain = new eng::Node();
    eng::Node* node2d = new eng::Node2D();
    eng::Node* sprite = new eng::Sprite2D();
    // A match accepts derived classes: a sprite passes as Node2D and as Node, while a plain node
    // does not pass as Node2D.
    EXPECT_TRUE(QBKRoot::_matches_type(sprite, "Node2D"));
    EXPECT_TRUE(QBKRoot::_matches_type(sprite, "Node"));
    // A kind the matcher does not know is met by a plain node. This agrees with the factory, which
    // makes a plain node for an unknown kind.
    EXPECT_TRUE(QBKRoot::_matches_type(plain, "SomethingElse"));
    EXPECT_FALSE(QBKRoot::_matches_type(plain, "Node2D"));
    EXPECT_FALSE(QBKRoot::_matches_type(node2d, "Control"));
    EXPECT_FALSE(QBKRoot::_matches_type(node2d, "CanvasLayer"));

    eng::log::Capture capture;
    // An unknown kind gives a usable node and a warning instead of null.
    eng::Node* fallback = QBKRoot::_create_node_by_type("Widget3D");
    EXPECT_EQ(fallback->get_class(), "Node");
    EXPECT_EQ(capture.warnings(), (std::vector<std::string>{"[QBKRoot] Unknown type 'Widget3D'. Fallback to Node."}));
    // None of these nodes was added to a tree, so nothing else would free them. The same goes for
    // the fixture's root in this test.
    for (eng::Node* node : {plain, node2d, sprite, fallback}) node->free();
    root->free();
}
