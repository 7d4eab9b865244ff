// Files under tests/fixtures, found through the content root the test
// runner sets (QBK_CONTENT_ROOT), else the source tree.
#pragma once

#include <string>

namespace qbk_test {

std::string fixture_path(const std::string& relative);

}  // namespace qbk_test
