/*
 * Loads a country's packaged flag picture, giving an empty image whenever a step fails.
 */
#include "game/account/packaged_flag.h"

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/account/country_table.h"

namespace game::account {

namespace {
constexpr std::string_view kFlagFolder = "assets/flags/png250px";
}

eng::Image load_packaged_flag(std::string_view country_code) {
    const CountryTable& table = CountryTable::shared();
    const std::string code = eng::to_upper(eng::trim(country_code));
    // Only a code that the table returns unchanged goes on to form a file name: " ca" becomes
    // "CA", then "ca.png". The empty code has its own test because it would equal an empty answer.
    if (table.accepted_code(code, "") != code || code.empty()) return {};
    const std::optional<std::string> path =
        eng::files::resolve_inside(eng::files::content_path(kFlagFolder), eng::to_lower(code) + ".png");
    if (!path) return {};
    const std::optional<std::vector<std::uint8_t>> bytes = eng::files::read_bytes(*path);
    if (!bytes || std::int64_t(bytes->size()) > kFlagFileByteLimit) return {};
    return eng::Image::load_png_from_bytes(std::span<const std::uint8_t>(*bytes), kFlagImageLimits);
}

}  // namespace game::account
