// The name contracts hold: every method and signal named in a contract header
// (game/<subsystem>/<subsystem>_contract.h, and the engine's own signal names)
// is declared by a registered class or is one that components only probe and
// no component offers (probed_names.txt); nothing is awaited any more
// (awaited_names.txt stays empty); the probed list holds nothing offered or
// named nowhere; and game code passes no name to a by-name call as a literal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/class_registry.h"
#include "engine/scene/engine_classes.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/app/global_services.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = QBK_SOURCE_DIR;

// Folders whose literals are converted when their own branch lands; their
// contract names are checked all the same.
enum class Kind { method, signal, key };

struct ContractName {
    std::string subsystem;  // folder under game/, or "engine"
    Kind kind;
    std::string text;
    std::string where;  // file:line
};

struct ListedName {
    std::string subsystem;
    std::string text;
    std::string where;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string source_relative(const fs::path& path) { return fs::relative(path, kSource).generic_string(); }

int line_of(const std::string& text, std::size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

std::vector<fs::path> contract_headers() {
    std::vector<fs::path> headers{kSource / "engine/scene/engine_signals.h"};
    for (const auto& folder : fs::directory_iterator(kSource / "game")) {
        const fs::path header = folder.path() / (folder.path().filename().string() + "_contract.h");
        if (fs::is_regular_file(header)) headers.push_back(header);
    }
    std::sort(headers.begin() + 1, headers.end());
    return headers;
}

// Every `eng::MethodName name{"text"}` (and SignalName, KeyName) in the contract headers.
std::vector<ContractName> contract_names() {
    static const std::regex declaration(R"re((?:eng::)?(MethodName|SignalName|KeyName)\s+\w+\s*\{\s*"([^"]*)"\s*\})re");
    std::vector<ContractName> names;
    for (const fs::path& header : contract_headers()) {
        const std::string text = read_file(header);
        const std::string subsystem = header.parent_path().parent_path() == kSource / "game"
                                          ? header.parent_path().filename().string()
                                          : "engine";
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator();
             ++it) {
            const std::string type = (*it)[1];
            const Kind kind = type == "MethodName" ? Kind::method : type == "SignalName" ? Kind::signal : Kind::key;
            names.push_back(
                {subsystem, kind, (*it)[2].str(),
                 source_relative(header) + ":" + std::to_string(line_of(text, std::size_t(it->position())))});
        }
    }
    return names;
}

// "<subsystem> <name>" lines of a list file; blank lines and # comments are skipped.
std::vector<ListedName> listed_names(const std::string& file_name) {
    const fs::path file = kSource / "tests/game/app" / file_name;
    std::ifstream in(file);
    std::vector<ListedName> names;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        ListedName name;
        if (!(words >> name.subsystem) || name.subsystem.front() == '#') continue;
        words >> name.text;
        name.where = source_relative(file) + ":" + std::to_string(number);
        names.push_back(name);
    }
    return names;
}

// Names still to be built; every subsystem is built, so it stays empty.
std::vector<ListedName> awaited_names() { return listed_names("awaited_names.txt"); }
// Names that components probe and no component offers.
std::vector<ListedName> probed_names() { return listed_names("probed_names.txt"); }

struct Declared {
    std::set<std::string> methods;
    std::set<std::string> signals;
    std::map<std::string, std::string> class_of;  // name -> a class declaring it, for messages

    void add(const eng::ClassInfo& info) {
        for (const std::string& m : info.method_names()) {
            methods.insert(m);
            class_of.emplace(m, info.name());
        }
        for (const std::string& s : info.signal_names()) {
            signals.insert(s);
            class_of.emplace(s, info.name());
        }
    }
    bool has(Kind kind, const std::string& name) const {
        return kind == Kind::method ? methods.count(name) > 0 : signals.count(name) > 0;
    }
};

// The registered classes, the global services, which are made by their
// table rather than by name, and the scene tree itself.
const Declared& declared() {
    static const Declared all = [] {
        eng::register_engine_classes();
        game::app::register_app_classes();
        Declared d;
        for (const eng::ClassInfo* info : eng::class_registry::registered_classes()) d.add(*info);
        for (const game::app::GlobalServiceEntry& entry : game::app::global_service_table()) {
            eng::Node* service = entry.create();
            d.add(service->get_class_info());
            service->free();
        }
        d.add(eng::SceneTree::static_class_info());
        return d;
    }();
    return all;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

const char* kind_word(Kind kind) { return kind == Kind::method ? "method" : "signal"; }

TEST(NameContracts, EveryContractNameIsDeclaredOrProbedOnly) {
    std::set<std::pair<std::string, std::string>> probed;
    for (const ListedName& a : probed_names()) probed.insert({a.subsystem, a.text});
    std::vector<std::string> missing;
    for (const ContractName& n : contract_names()) {
        if (n.kind == Kind::key || declared().has(n.kind, n.text) || probed.count({n.subsystem, n.text})) continue;
        missing.push_back(n.where + ": " + kind_word(n.kind) + " \"" + n.text +
                          "\" is declared by no registered class; a misspelling, a name to build, or, when only "
                          "probed and offered by no component, add \"" + n.subsystem + " " + n.text +
                          "\" to tests/game/app/probed_names.txt");
    }
    EXPECT_TRUE(missing.empty()) << listed(missing);
}

TEST(NameContracts, NoNameIsAwaited) {
    std::vector<std::string> awaited;
    for (const ListedName& a : awaited_names())
        awaited.push_back(a.where + ": \"" + a.text + "\": build it, or list it in probed_names.txt");
    EXPECT_TRUE(awaited.empty()) << listed(awaited);
}

TEST(NameContracts, ProbedListHoldsOnlyNamesNoClassOffers) {
    std::map<std::pair<std::string, std::string>, Kind> named;
    for (const ContractName& n : contract_names()) {
        if (n.kind != Kind::key) named.emplace(std::pair{n.subsystem, n.text}, n.kind);
    }
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<std::string> stale;
    for (const ListedName& a : probed_names()) {
        const auto it = named.find({a.subsystem, a.text});
        if (a.text.empty()) {
            stale.push_back(a.where + ": a line needs a subsystem and a name");
        } else if (!seen.insert({a.subsystem, a.text}).second) {
            stale.push_back(a.where + ": \"" + a.text + "\" is listed twice");
        } else if (it == named.end()) {
            stale.push_back(a.where + ": \"" + a.text + "\" is named in no contract header of " + a.subsystem);
        } else if (declared().has(it->second, a.text)) {
            stale.push_back(a.where + ": \"" + a.text + "\" is declared by " + declared().class_of.at(a.text) +
                            " now; remove the line");
        }
    }
    EXPECT_TRUE(stale.empty()) << listed(stale);
}

TEST(NameContracts, EachHeaderNamesATextOnce) {
    std::map<std::pair<std::string, std::string>, std::string> first;
    std::vector<std::string> twice;
    for (const ContractName& n : contract_names()) {
        const auto [it, fresh] = first.emplace(std::pair{n.subsystem, n.text}, n.where);
        if (!fresh) twice.push_back(n.where + ": \"" + n.text + "\" is already named at " + it->second);
    }
    EXPECT_TRUE(twice.empty()) << listed(twice);
}

// Removes // and /* */ comments, keeping line breaks and string literals.
std::string without_comments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
                if (text[i] == '\\') ++i;
            }
            out.append(text, start, i - start + 1);
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            for (i += 2; i + 1 < text.size() && text.compare(i, 2, "*/") != 0; ++i) {
                if (text[i] == '\n') out += '\n';
            }
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(NameContracts, GameCodePassesNoNameAsLiteral) {
    // A literal as the name of a by-name call, as the method of a connection
    // to `this`, or as the signal of an awaited signal. A component's own
    // private callbacks use a file-local eng::MethodName constant instead.
    static const std::regex by_name(
        R"(\b(has_method|callv?|call_deferredv?|connect|disconnect|is_connected|has_signal|emit_signalv?|method|signal|method_vararg\s*<[^>]*>)\s*\(\s*")"
        R"(|\bconnect\s*\([^;()]*,\s*this\s*,\s*")"
        R"(|\bCallable\s*\(\s*[\w.>-]+\s*,\s*")"
        R"(|\bsignal\s*\(\s*[\w.>-]+\s*,\s*")");
    std::vector<std::string> literals;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        const std::string file = source_relative(path);
        const std::string text = without_comments(read_file(path));
        for (auto it = std::sregex_iterator(text.begin(), text.end(), by_name); it != std::sregex_iterator(); ++it) {
            const std::size_t line_start = text.rfind('\n', std::size_t(it->position())) + 1;
            const std::size_t line_end = text.find('\n', std::size_t(it->position()));
            literals.push_back(file + ":" + std::to_string(line_of(text, std::size_t(it->position()))) + ": " +
                               text.substr(line_start, line_end - line_start));
        }
    }
    EXPECT_TRUE(literals.empty()) << "names must come from contract constants:" << listed(literals);
}

}  // namespace
