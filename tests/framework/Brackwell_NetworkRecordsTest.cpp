// Players, their wire record and groups, without a session.

#include "Brackwell_Network.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds a player whose two flags are both false, with a loopback address on the given port. The
// id is set after construction, so callers choose it freely; port 0 is used where the address
// plays no part.
Core::Pointer<Brackwell::QorPlayer> MakePlayer(std::int32_t id, const char* name, int port = 0) {
    const Core::Pointer<Brackwell::QorPlayer> player(new (__FILE__, __LINE__) Brackwell::QorPlayer(
        name, false, false, Network::SocketAddress("127.0.0.1", port)));
    player->SetID(id);
    return player;
}

// Collects the ids in the order the group lists its members, so the comparisons below check that
// order and not just which ids are present.
std::vector<std::int32_t> Ids(const Brackwell::QorGroup& group) {
    std::vector<std::int32_t> ids;
    for (const Core::Pointer<Brackwell::QorPlayer>& p : group.GetPlayers()) ids.push_back(p->GetID());
    return ids;
}

// Members are added as 5, 2, 9 and must come back as 2, 5, 9, so the group sorts by id on insert.
// Names may repeat: two members are called "ann". Only a repeated id or a null player is refused.
TEST(QorGroupTest, MembersStaySortedByIdAndAreFoundByIdNameAndAddress) {
    const Core::Pointer<Brackwell::QorGroup> group(new (__FILE__, __LINE__) Brackwell::QorGroup("team", nullptr));
    EXPECT_TRUE(group->AddPlayer(MakePlayer(5, "eve", 4005).Get()));
    EXPECT_TRUE(group->AddPlayer(MakePlayer(2, "ann", 4002).Get()));
    EXPECT_TRUE(group->AddPlayer(MakePlayer(9, "ann", 4009).Get()));
    EXPECT_FALSE(group->AddPlayer(MakePlayer(5, "other").Get())); // an id already there
    EXPECT_FALSE(group->AddPlayer(nullptr));
    EXPECT_EQ(Ids(*group), (std::vector<std::int32_t>{2, 5, 9}));
    EXPECT_EQ(group->GetSize(), 3);
    EXPECT_EQ(group->FindPlayerById(5)->GetName(), "eve");
    // Lookup by address matches both the host text and the port; 4009 belongs only to id 9.
    EXPECT_EQ(group->FindPlayerByAddress(Network::SocketAddress("127.0.0.1", 4009))->GetID(), 9);
    EXPECT_EQ(group->FindPlayerByAddress(Network::SocketAddress("127.0.0.1", 4001)), nullptr);
    // By name, the first member of that name goes.
    EXPECT_TRUE(group->RemovePlayerByName("ann"));
    // Of the two members named "ann", id 2 is removed because it is listed first; id 9, also
    // "ann", stays.
    EXPECT_EQ(Ids(*group), (std::vector<std::int32_t>{5, 9}));
    EXPECT_TRUE(group->RemovePlayerById(9));
    // A second removal of the same id reports false, so removal tells whether anything was there.
    EXPECT_FALSE(group->RemovePlayerById(9));
    EXPECT_EQ(Ids(*group), (std::vector<std::int32_t>{5}));
}

// The record starts with the id in little-endian order (0x01020304 gives 04 03 02 01), followed by
// two single bytes. The port then comes high byte first (0x1234 gives 12 34), followed by the four
// IPv4 bytes.
TEST(QorPlayerTest, TheRecordRoundTripsAndCorruptRecordsAreRefused) {
    Brackwell::QorPlayer player("bob", false, true, Network::SocketAddress("127.0.0.1", 0x1234));
    player.SetID(0x01020304);
    Bytes record;
    player.AppendRecord(record);
    ASSERT_EQ(record.size(), 25u); // 21 + "bob" + zero
    const Bytes head = {0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x00, 0x12, 0x34, 127, 0, 0, 1};
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 13), head);
    EXPECT_EQ(Bytes(record.end() - 4, record.end()), (Bytes{'b', 'o', 'b', 0}));

    Brackwell::QorPlayer read;
    ASSERT_TRUE(read.ReadRecord(record.data(), static_cast<std::uint32_t>(record.size())));
    EXPECT_EQ(read.GetID(), 0x01020304);
    EXPECT_TRUE(read.IsHost());
    EXPECT_FALSE(read.IsLocal());
    EXPECT_EQ(read.GetName(), "bob");
    EXPECT_EQ(read.GetAddress().GetPort(), 0x1234);
    EXPECT_EQ(read.GetAddress().GetText(), "127.0.0.1");

    // 21 is the fixed part, so 20 cuts one byte short of it, and 24 keeps "bob" but drops its
    // terminating zero; each read must fail.
    const struct {
        const char* what;
        std::size_t keep;
    } cuts[] = {{"empty", 0}, {"inside the fixed part", 20}, {"name without its zero", 24}};
    for (const auto& cut : cuts) {
        Brackwell::QorPlayer untouched;
        untouched.SetID(77);
        EXPECT_FALSE(untouched.ReadRecord(record.data(), static_cast<std::uint32_t>(cut.keep))) << cut.what;
        // A failed read must leave the player as it was, so the id set before the read is checked
        // afterwards.
        EXPECT_EQ(untouched.GetID(), 77) << cut.what;
    }
}

// Outside a session the net holds only "All_Players" and refuses new groups.
TEST(QorNetTest, GroupsAreListedByRoleAndFoundByIdOrNameForTheirOwner) {
    Brackwell::QorNet net;
    EXPECT_FALSE(net.IsNetworkGame());
    EXPECT_EQ(net.GetGroups().size(), 1u);
    EXPECT_EQ(net.GetGroups().front()->GetName(), "All_Players");
    const Core::Pointer<Brackwell::QorGroup> refused(new (__FILE__, __LINE__) Brackwell::QorGroup("nobody", nullptr));
    EXPECT_FALSE(net.CreateGroup(refused.Get()));

    // A client's group without members is not listed (and nothing is sent).
    net.SetSessionRole(true, false);
    const Core::Pointer<Brackwell::QorGroup> empty(new (__FILE__, __LINE__) Brackwell::QorGroup("empty", nullptr));
    EXPECT_FALSE(net.CreateGroup(empty.Get()));
    EXPECT_EQ(net.GetGroups().size(), 1u);

    // The host lists and unlists; a group owned by another player is found only for that owner.
    net.SetSessionRole(true, true);
    const Core::Pointer<Brackwell::QorPlayer> other = MakePlayer(40, "other");
    const Core::Pointer<Brackwell::QorGroup> mine(new (__FILE__, __LINE__) Brackwell::QorGroup("pair", nullptr));
    const Core::Pointer<Brackwell::QorGroup> theirs(new (__FILE__, __LINE__) Brackwell::QorGroup("pair", other.Get()));
    EXPECT_TRUE(net.CreateGroup(theirs.Get()));
    EXPECT_TRUE(net.CreateGroup(mine.Get()));
    EXPECT_EQ(net.FindGroupByName("pair", nullptr), mine.Get());
    EXPECT_EQ(net.FindGroupByName("pair", other.Get()), theirs.Get());
    EXPECT_EQ(net.FindGroup(theirs->GetID(), nullptr), nullptr);
    EXPECT_EQ(net.FindGroup(theirs->GetID(), other.Get()), theirs.Get());
    EXPECT_TRUE(net.DestroyGroup(theirs.Get()));
    EXPECT_EQ(net.FindGroup(theirs->GetID(), other.Get()), nullptr);
    // Leaving the session role drops every created group, "pair" included, leaving only
    // "All_Players".
    net.SetSessionRole(false, false);
    EXPECT_EQ(net.GetGroups().size(), 1u);
}

} // namespace
