/*
 * Runs the admin commands in-process against a real SQLite database in a temporary folder. The
 * fixture's Run passes a command line on and keeps the status and both output streams. Tests then
 * check the printed text and also ask the storage directly, to see that the two agree. A last test
 * covers the time parser and formatter.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "server/AdminCommands.h"
#include "server/IsoTime.h"
#include "server/SqliteStorage.h"
#include "support/TempDir.h"

namespace fe::server {
namespace {

// Seconds since 1970, here 2027-01-15T08:00:00Z. It lies before the expiry given to THREE below,
// so that code can still be redeemed.
constexpr std::int64_t Now = 1'800'000'000;

class AdminCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        storage = SqliteStorage::Open((dir.Path() / "service.db").string(), error);
        ASSERT_TRUE(storage) << error;
    }
    // Both streams are emptied first, so they hold the output of the latest run alone. Copy what
    // is needed before the next call.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return AdminCommands::Run(args, *storage, Now, out, err);
    }

    // Members are destroyed in reverse order, so the storage is gone before the directory that
    // holds its file.
    fe::test::TempDir dir;
    std::unique_ptr<SqliteStorage> storage;
    std::ostringstream out, err;
};

TEST_F(AdminCommandsTest, AddsCodesOfEachKind) {
    ASSERT_EQ(Run({"add", "--coins", "50"}), 0) << err.str();
    // Without --code the command makes up a code and prints it; the last character cut off here is
    // the newline.
    const std::string random = out.str().substr(0, out.str().size() - 1);
    EXPECT_EQ(random.size(), 12u);
    EXPECT_EQ(random.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos);
    ASSERT_EQ(Run({"add", "--coins", "50"}), 0);
    EXPECT_NE(out.str(), random + "\n");

    ASSERT_EQ(Run({"add", "--coins", "10", "--per-device", "--code", "ALL"}), 0);
    ASSERT_EQ(Run({"add", "--coins", "20", "--uses", "3", "--code", "THREE", "--expires", "2027-01-31T18:00:00+02:00"}),
              0);
    ASSERT_EQ(Run({"revoke", "ALL"}), 0);
    ASSERT_EQ(Run({"list"}), 0);
    const std::string listed = out.str();
    EXPECT_NE(listed.find(random + " coins=50 uses=0/1 expires=never\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("ALL coins=10 uses=0/per-device expires=never revoked\n"), std::string::npos) << listed;
    // The expiry was given as 18:00 at +02:00 and is listed in UTC, two hours earlier.
    EXPECT_NE(listed.find("THREE coins=20 uses=0/3 expires=2027-01-31T16:00:00Z\n"), std::string::npos) << listed;
    // Redeeming a revoked code gets the same answer as one that does not exist.
    EXPECT_EQ(storage->Redeem("ALL", "a", Now).Status, RedeemStatus::NotFound);
    EXPECT_EQ(storage->Redeem("THREE", "a", Now).Coins, 20);
}

TEST_F(AdminCommandsTest, RefusesWrongCommandLinesAndChangesNothing) {
    ASSERT_EQ(Run({"add", "--coins", "5", "--code", "TAKEN"}), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 stands for a command line that is wrong in itself. Status 1 is for a well-formed
    // command that the stored codes rule out: adding TAKEN again or revoking an unknown code. The
    // length given with "A\0B" is needed, as the string would otherwise end at the zero byte.
    const Case cases[] = {
        {{}, 2},
        {{"drop"}, 2},
        {{"add"}, 2},
        {{"add", "--coins"}, 2},
        {{"add", "--coins", "0"}, 2},
        {{"add", "--coins", "-5"}, 2},
        {{"add", "--coins", "5x"}, 2},
        {{"add", "--coins", "1000000001"}, 2},
        {{"add", "--coins", "5", "--uses", "0"}, 2},
        {{"add", "--coins", "5", "--uses", "2", "--per-device"}, 2},
        {{"add", "--coins", "5", "--expires", "tomorrow"}, 2},
        {{"add", "--coins", "5", "--expires", "2027-02-30"}, 2},
        {{"add", "--coins", "5", "--code", ""}, 2},
        {{"add", "--coins", "5", "--code", std::string("A\0B", 3)}, 2},
        {{"add", "--coins", "5", "--code", std::string(65, 'A')}, 2},
        {{"add", "--coins", "5", "--color", "red"}, 2},
        {{"add", "--coins", "5", "--code", "TAKEN"}, 1},
        {{"list", "extra"}, 2},
        {{"revoke"}, 2},
        {{"revoke", "NOSUCH"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << ::testing::PrintToString(c.args);
        EXPECT_FALSE(err.str().empty()) << ::testing::PrintToString(c.args);
    }
    const auto codes = storage->ListCodes();
    ASSERT_TRUE(codes);
    // The code added at the start is the single one left, so no refused add has stored anything.
    ASSERT_EQ(codes->size(), 1u);
    EXPECT_EQ((*codes)[0].Coins, 5);
    EXPECT_FALSE((*codes)[0].Revoked);
}

TEST(IsoTime, ReadsUtcOffsetsAndDates) {
    EXPECT_EQ(IsoTime::Parse("1970-01-02"), std::optional<std::int64_t>(86400));
    // Offsets are subtracted: 20:30 at +02:30 and 13:00 at -05:00 are both 18:00 UTC.
    EXPECT_EQ(IsoTime::Parse("2027-01-31T18:00:00Z"), IsoTime::Parse("2027-01-31T20:30:00+02:30"));
    EXPECT_EQ(IsoTime::Parse("2027-01-31T18:00:00Z"), IsoTime::Parse("2027-01-31T13:00:00-05:00"));
    // A date may stand alone and means midnight UTC, but a time of day must come with Z or a full
    // offset.
    for (const char* bad : {"", "2027-1-31", "2027-01-31T25:00:00Z", "2027-01-31T18:00:00", "2027-01-31T18:00:00+2",
                            "2027-01-31 18:00:00Z"}) {
        EXPECT_EQ(IsoTime::Parse(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(IsoTime::Format(*IsoTime::Parse("2027-01-31T18:00:00Z")), "2027-01-31T18:00:00Z");
}

}  // namespace
}  // namespace fe::server
