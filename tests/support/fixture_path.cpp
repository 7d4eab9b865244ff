/*
 * Builds a fixture's full path; an unset or empty QBK_CONTENT_ROOT falls back to the compiled-in
 * QBK_SOURCE_DIR.
 */
#include "tests/support/fixture_path.h"

#include <cstdlib>

namespace qbk_test {

std::string fixture_path(const std::string& relative) {
    const char* root = std::getenv("QBK_CONTENT_ROOT");
    std::string base = root && *root ? root : "";
    if (base.empty()) base = QBK_SOURCE_DIR;
    return base + "/tests/fixtures/" + relative;
}

}  // namespace qbk_test
