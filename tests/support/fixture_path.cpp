#include "tests/support/fixture_path.h"

#include <cstdlib>

namespace qbk_test {

std::string fixture_path(const std::string& relative) {
    const char* root = std::getenv("QBK_CONTENT_ROOT");
    std::string base = root && *root ? root : "";
    if (base.empty()) {
        // This file lives at <source>/tests/support/fixture_path.cpp.
        std::string self = __FILE__;
        base = self.substr(0, self.rfind("/tests/support/"));
    }
    return base + "/tests/fixtures/" + relative;
}

}  // namespace qbk_test
