// The credits check: every packaged file under assets/ must have an entry in
// assets/credits.json naming known sources, and every entry must name a file
// that exists. Run by CI; prints each fault and fails when there is one.
//
//   check_credits [REPOSITORY_ROOT]   (default: the content root)
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/os/files.h"

namespace {

// Walks the folders depth first and keeps paths relative to root, such as assets/icons/a.png,
// because they are compared as text with the keys in credits.json. A folder that cannot be listed
// adds nothing.
void collect_files(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
    const std::optional<eng::files::DirListing> listing = eng::files::list_dir(root + "/" + relative);
    if (!listing) return;
    for (const std::string& name : listing->files) out.push_back(relative + "/" + name);
    for (const std::string& name : listing->folders) collect_files(root, relative + "/" + name, out);
}

}  // namespace

// Compares both ways: files without an entry first, then entries without a file or with missing or
// unknown sources. One entry can add several faults.
int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : eng::files::content_root();
    const std::optional<std::string> text = eng::files::read_text(root + "/assets/credits.json");
    // Unreadable text leaves a default result, so the test below handles a missing file and bad
    // JSON alike.
    const eng::JsonParseResult parsed = text ? eng::json_parse(*text) : eng::JsonParseResult{};
    if (!parsed.ok || !parsed.value.is_dictionary()) {
        std::fprintf(stderr, "assets/credits.json is missing or not a JSON object\n");
        return 1;
    }
    const eng::Dictionary& credits = parsed.value.as_dictionary();
    // Without a sources object this is empty, and any source an entry names is then reported as
    // unknown.
    const eng::Dictionary sources = credits.get("sources", eng::Dictionary()).as_dictionary();
    const eng::Dictionary entries = credits.get("files", eng::Dictionary()).as_dictionary();

    int faults = 0;
    std::vector<std::string> files;
    // Nothing is left out of the walk, so assets/credits.json needs an entry of its own.
    collect_files(root, "assets", files);
    // The set serves the lookups from the entries' side; the vector keeps the order of the walk
    // for the messages.
    std::set<std::string> packaged(files.begin(), files.end());
    for (const std::string& file : files) {
        if (!entries.has(file)) {
            std::fprintf(stderr, "no credits entry: %s\n", file.c_str());
            ++faults;
        }
    }
    for (const std::string& file : entries.keys()) {
        if (!packaged.count(file)) {
            std::fprintf(stderr, "credits entry for a file that is not packaged: %s\n", file.c_str());
            ++faults;
        }
        const eng::Array named = entries.get(file).as_dictionary().get("sources", eng::Array()).as_array();
        if (named.empty()) {
            std::fprintf(stderr, "credits entry without a source: %s\n", file.c_str());
            ++faults;
        }
        for (const eng::Variant& source : named) {
            if (!sources.has(source.to_string())) {
                std::fprintf(stderr, "unknown source '%s' for %s\n", source.to_string().c_str(), file.c_str());
                ++faults;
            }
        }
    }
    std::printf("%zu packaged files, %d credits faults\n", files.size(), faults);
    return faults == 0 ? 0 : 1;
}
