/*
 * Checks the profile file through single-key updates, and the player ids stored in it. The
 * identity tests that store something make a temporary user folder first, then a ProfileFile, then
 * a PlayerIdentity over it, so ids can be compared both in the object and in the file. A second
 * PlayerIdentity over the same file shows that ids are read back, not made again. The ids build on
 * one another: a guest's global id comes from the uuid and its account key from that global id,
 * while with an email the key comes from the address and the global id from the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "game/account/player_identity.h"
#include "engine/os/crypto.h"
#include "game/account/profile_file.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::account;

constexpr const char* kProfilePath = "user://quillbrook_profile.cfg";

// Handed to ensure_identity_fields_saved() as its email function; it changes nothing, so the
// address expected afterwards is exactly the one stored.
std::string keep_as_is(const std::string& email) { return email; }

TEST(ProfileFile, KeepsEveryKeyAcrossSingleKeyWritesAndIsOwnerOnly) {
    TempUserFolder folder;
    const ProfileFile file(kProfilePath);
    ASSERT_TRUE(file.usable());
    // The fresh folder holds no profile yet: read() gives an empty optional and value() falls back
    // to the default passed in, here 3.
    EXPECT_FALSE(file.read());
    EXPECT_EQ(file.value(kProgressSection, "score_amount", 3).to_int(), 3);

    ASSERT_TRUE(file.update([](eng::ConfigFile& c) { c.set_value(kProgressSection, "score_amount", 12); }));
    // This second update touches another section; the score of 12 written before it must survive.
    ASSERT_TRUE(file.update([](eng::ConfigFile& c) { c.set_value(kProfileSection, "email", "kid@example.com"); }));
    EXPECT_EQ(file.value(kProgressSection, "score_amount").to_int(), 12);
    EXPECT_EQ(file.value(kProfileSection, "email").to_string(), "kid@example.com");

    // Masking with perms::all compares the whole mode, so an extra group, other or execute bit
    // fails as surely as a missing owner bit (0600 expected).
    const auto perms = std::filesystem::status(folder.file("quillbrook_profile.cfg")).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ProfileFile, RefusesLocationsOutsideThePerUserFolder) {
    TempUserFolder folder;
    // In turn: a climb out of the folder, an absolute path, another scheme, an empty location and
    // a prefix with no file name behind it.
    for (const char* location : {"user://../escape.cfg", "/etc/passwd", "res://data/x.cfg", "", "user://"}) {
        EXPECT_FALSE(ProfileFile(location).usable()) << location;
    }
    EXPECT_FALSE(ProfileFile("/etc/passwd").write(eng::ConfigFile{}));
}

TEST(PlayerIdentity, IdsHaveTheirFormsAndAreMadeOnce) {
    TempUserFolder folder;
    const ProfileFile file(kProfilePath);
    PlayerIdentity identity(file);

    const std::string uuid = identity.get_or_make_user_uuid();
    // The fixed 4 and the [89ab] place are the version and variant digits of a random UUID.
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_EQ(identity.get_or_make_user_uuid(), uuid);
    EXPECT_NE(make_user_uuid(), make_user_uuid());

    const std::string guest = identity.get_or_make_account_key("");
    // Asking for the account key fills global_user_id on the way, so no separate call is needed
    // before this comparison.
    EXPECT_EQ(identity.global_user_id, global_user_id_from(uuid));
    EXPECT_EQ(guest, guest_account_key(identity.global_user_id));
    EXPECT_EQ(guest.size(), 42u);
    // 41 is the 9 characters of "qbk_user_" plus 32 hex digits; the device id's 43 is the 11 of
    // "qbk_device_" plus 32.
    EXPECT_EQ(identity.global_user_id.size(), 41u);
    EXPECT_EQ(identity.get_or_make_device_id().size(), 43u);

    // A new run reads the same ids back from the file.
    PlayerIdentity next_run(file);
    EXPECT_EQ(next_run.get_or_make_account_key(""), guest);
    EXPECT_EQ(next_run.get_or_make_global_user_id(), identity.global_user_id);
    EXPECT_EQ(next_run.get_or_make_device_id(), identity.device_id);
}

// A first launch makes its ids in the frame that shows the hub: they are
// written behind it, read back in the game at once, and on disk once landed.
TEST(PlayerIdentity, IdsMadeOnAFirstLaunchAreWrittenBehindAndLand) {
    TempUserFolder folder;
    const ProfileFile file(kProfilePath);
    // Gives the file progress before the ids exist, so the check for 4 below shows that writing
    // ids behind does not drop it.
    file.update([](eng::ConfigFile& c) { c.set_value(kProgressSection, "puzzle_completed_total", 4); });
    PlayerIdentity identity(file);
    const std::string key = identity.get_or_make_account_key("");

    PlayerIdentity same_run(file);
    EXPECT_EQ(same_run.get_or_make_account_key(""), key);
    EXPECT_EQ(same_run.get_or_make_global_user_id(), identity.global_user_id);

    // The order matters: the pending write has to land first, and then the kept contents are
    // dropped so that the values below come from the disk and not from memory.
    ProfileFile::finish_writes_behind();
    ProfileFile::forget_kept_contents();
    const ProfileFile from_disk(kProfilePath);
    EXPECT_EQ(from_disk.value(kProfileSection, "account_key").to_string(), key);
    EXPECT_EQ(from_disk.value(kProfileSection, "global_user_id").to_string(), identity.global_user_id);
    EXPECT_FALSE(from_disk.value(kProfileSection, "user_uuid").to_string().empty());
    EXPECT_EQ(from_disk.value(kProgressSection, "puzzle_completed_total").to_int(), 4);
    const auto perms = std::filesystem::status(folder.file("quillbrook_profile.cfg")).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PlayerIdentity, AnEmailMovesTheGuestToTheEmailKeyAndANewGlobalId) {
    TempUserFolder folder;
    const ProfileFile file(kProfilePath);
    PlayerIdentity identity(file);
    const std::string guest = identity.get_or_make_account_key("");

    const std::string key = identity.get_or_make_account_key("kid@example.com");
    EXPECT_EQ(key, "qbk_email_" + eng::crypto::sha256_hex("kid@example.com"));
    EXPECT_NE(key, guest);
    // The global id is now cut from the hash of the email key, not made from the uuid, so the same
    // address gives the same id again.
    EXPECT_EQ(identity.global_user_id, "qbk_user_" + eng::crypto::sha256_hex(key).substr(0, 32));
    EXPECT_EQ(file.value(kProfileSection, "account_key").to_string(), key);
    EXPECT_EQ(file.value(kProfileSection, "global_user_id").to_string(), identity.global_user_id);
    EXPECT_EQ(file.value(kProfileSection, "email").to_string(), "kid@example.com");
    EXPECT_FALSE(file.value(kProfileSection, "user_uuid").to_string().empty());
}

TEST(PlayerIdentity, EnsureFillsBlankIdsAndKeepsOtherKeys) {
    TempUserFolder folder;
    const ProfileFile file(kProfilePath);
    // An email and a counter but no ids: the state in which the blank fields have to be filled
    // without disturbing the rest.
    file.update([](eng::ConfigFile& c) {
        c.set_value(kProgressSection, "puzzle_completed_total", 9);
        c.set_value(kProfileSection, "email", "kid@example.com");
    });
    PlayerIdentity identity(file);
    identity.ensure_identity_fields_saved("", &keep_as_is);
    EXPECT_FALSE(identity.account_key.empty());
    EXPECT_EQ(file.value(kProfileSection, "account_key").to_string(), identity.account_key);
    EXPECT_EQ(file.value(kProfileSection, "device_id").to_string(), identity.device_id);
    EXPECT_EQ(file.value(kProfileSection, "global_user_id").to_string(), identity.global_user_id);
    EXPECT_EQ(file.value(kProgressSection, "puzzle_completed_total").to_int(), 9);
    EXPECT_EQ(file.value(kProfileSection, "email").to_string(), "kid@example.com");
}

TEST(PlayerIdentity, DeviceIdWithoutAnyFingerprintStillHasItsForm) {
    // Two spaces stand for a blank fingerprint; the id's value is left open and just its form is
    // checked, whereas "abc" below has one exact result.
    const std::string id = device_id_from_fingerprint("  ");
    EXPECT_TRUE(std::regex_match(id, std::regex("qbk_device_[0-9a-f]{32}")));
    EXPECT_EQ(device_id_from_fingerprint("abc"), "qbk_device_" + eng::crypto::sha256_hex("abc").substr(0, 32));
}

}  // namespace
