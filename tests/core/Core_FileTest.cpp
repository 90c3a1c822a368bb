#include "Core_File.h"
#include "Core_Path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A node with a value and a reference to another node (possibly itself).
class Node : public Core::Object {
public:
    Node() { ++live; }
    ~Node() override { --live; }
    static int loads;
    static int live;
    std::int32_t value = 0;
    Core::Pointer<Core::Object> next;

    const char* GetClassName() const override { return "Test::Node"; }
    void Save(Core::File* file) override {
        Core::Object::Save(file);
        file->WriteValue(value);
        file->WriteObject(next.Get());
    }
    void Load(Core::File* file) override {
        Core::Object::Load(file);
        ++loads;
        file->ReadValue(value);
        next = file->ReadObject();
    }
    static Core::Object* Create() { return new (__FILE__, __LINE__) Node; }
};
int Node::loads = 0;
int Node::live = 0;
CORE_REGISTER_CLASS("Test::Node", &Node::Create);

Bytes Contents(const Core::MemoryFile& f) {
    const auto& b = f.GetBuffer().bytes;
    return Bytes(b.begin(), b.end());
}

// Two references, so that a record can go on after a reference back has closed a cycle.
class Pair : public Core::Object {
public:
    Pair() { ++Node::live; }
    ~Pair() override { --Node::live; }
    Core::Pointer<Core::Object> first;
    Core::Pointer<Core::Object> second;

    const char* GetClassName() const override { return "Test::Pair"; }
    void Load(Core::File* file) override {
        first = file->ReadObject();
        second = file->ReadObject();
    }
    static Core::Object* Create() { return new (__FILE__, __LINE__) Pair; }
};
CORE_REGISTER_CLASS("Test::Pair", &Pair::Create);

// "Test::Node" as a stream string.
const Bytes kName = {0x0A, 0, 0, 0, 'T', 'e', 's', 't', ':', ':', 'N', 'o', 'd', 'e'};

const Bytes kPair = {0x0A, 0, 0, 0, 'T', 'e', 's', 't', ':', ':', 'P', 'a', 'i', 'r'};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(ObjectStream, SameObjectTwiceIsWrittenOnceAndReadAsOne) {
    Core::Pointer<Node> node(new (__FILE__, __LINE__) Node);
    node->value = 0x11223344;
    Core::MemoryFile out;
    out.WriteObject(node.Get());
    out.WriteObject(node.Get());
    const Bytes expected = Cat({{1}, kName, {1, 0, 0, 0}, {0x44, 0x33, 0x22, 0x11}, {0},
                                {1}, kName, {1, 0, 0, 0}});
    EXPECT_EQ(Contents(out), expected);

    Node::loads = 0;
    Core::MemoryFile in(out.GetBuffer().GetData(), static_cast<int>(out.GetBuffer().GetSize()));
    Core::Pointer<Core::Object> a(in.ReadObject());
    Core::Pointer<Core::Object> b(in.ReadObject());
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Node::loads, 1);
    EXPECT_EQ(static_cast<Node*>(a.Get())->value, 0x11223344);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
}

// One table per stream: an id the stream wrote reads back as the written object, nothing is
// created or loaded, and the stream does not count the object as its own.
TEST(ObjectStream, AnIdWrittenReadsBackAsTheWrittenObject) {
    const Core::Pointer<Node> node(new (__FILE__, __LINE__) Node);
    node->value = 3;
    Core::MemoryFile stream;
    stream.WriteObject(node.Get());
    const int live = Node::live;
    Node::loads = 0;
    EXPECT_EQ(stream.ReadObject(), node.Get());
    EXPECT_EQ(Node::loads, 0);
    EXPECT_EQ(Node::live, live);
    EXPECT_FALSE(stream.Failed());
    // Only the reference was read: the node's data (value and null next) is left.
    EXPECT_EQ(stream.Remaining(), 5u);
    EXPECT_EQ(node->GetReferenceCount(), 1);
    EXPECT_FALSE(stream.IsHeldOnlyByStream(node.Get()));
    stream.ResetObjectTable();
    EXPECT_EQ(node->GetReferenceCount(), 1);
}

TEST(ObjectStream, NullIsOneZeroByte) {
    Core::MemoryFile out;
    out << static_cast<Core::Object*>(nullptr);
    EXPECT_EQ(Contents(out), Bytes{0});
    Core::MemoryFile in(out.GetBuffer().GetData(), 1);
    EXPECT_EQ(in.ReadObject(), nullptr);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
}

TEST(ObjectStream, CycleTerminatesAndRestoresTheReference) {
    Core::Pointer<Node> node(new (__FILE__, __LINE__) Node);
    node->value = 5;
    node->next = node.Get();
    Core::MemoryFile out;
    out.WriteObject(node.Get());
    const Bytes expected = Cat({{1}, kName, {1, 0, 0, 0}, {5, 0, 0, 0}, {1}, kName, {1, 0, 0, 0}});
    EXPECT_EQ(Contents(out), expected);
    node->next = nullptr; // break the cycle so the test does not leak

    Core::MemoryFile in(expected.data(), static_cast<int>(expected.size()));
    Core::Pointer<Node> read(static_cast<Node*>(in.ReadObject()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->next.Get(), read.Get());
    read->next = nullptr;
}

TEST(ObjectStream, Strings) {
    Core::MemoryFile out;
    out << Core::String("") << Core::String("hi");
    EXPECT_EQ(Contents(out), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'}));
    Core::MemoryFile in(out.GetBuffer().GetData(), static_cast<int>(out.GetBuffer().GetSize()));
    Core::String s("abc");
    in >> s;
    EXPECT_EQ(s, "abc"); // the empty string leaves the target as it was
    in >> s;
    EXPECT_EQ(s, "hi");

    const Bytes embedded = {4, 0, 0, 0, 'a', 0, 'b', 'c', 9};
    Core::MemoryFile z(embedded.data(), static_cast<int>(embedded.size()));
    z >> s;
    EXPECT_EQ(s, "a");
    std::uint8_t after = 0;
    EXPECT_TRUE(z.ReadValue(after));
    EXPECT_EQ(after, 9);
}

TEST(ObjectStream, DiskRoundTripAndReopenRestartsIds) {
    const Core::String path = Core::String(::testing::TempDir().c_str()) + "core_file_test.bin";
    Core::Pointer<Node> first(new (__FILE__, __LINE__) Node);
    Core::Pointer<Node> second(new (__FILE__, __LINE__) Node);
    first->value = 1;
    first->next = second.Get();
    second->value = 2;
    Bytes written;
    {
        Core::DiskFile out(path, Core::DiskFile::ModeWrite);
        ASSERT_FALSE(out.Failed());
        out.WriteObject(first.Get());
        out.Close();
        ASSERT_TRUE(out.Open(path, Core::DiskFile::ModeWrite));
        out.WriteObject(second.Get()); // ids start at 1 again: the object is written in full
        out.WriteObject(first.Get());
    }
    Core::DiskFile in(path, Core::DiskFile::ModeRead);
    ASSERT_FALSE(in.Failed());
    Core::Pointer<Core::Object> a(in.ReadObject());
    Core::Pointer<Core::Object> b(in.ReadObject());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(static_cast<Node*>(a.Get())->value, 2);
    EXPECT_EQ(static_cast<Node*>(b.Get())->value, 1);
    EXPECT_EQ(static_cast<Node*>(b.Get())->next, a); // second was id 1 in this stream
    EXPECT_FALSE(in.Failed());
    std::uint8_t extra = 0;
    EXPECT_FALSE(in.ReadValue(extra));
    EXPECT_TRUE(in.Failed());
    std::remove(Core::ToNativePath(path).c_str());
}

TEST(DiskFile, BadModeAndMissingFileFail) {
    Core::DiskFile bad(Core::String(::testing::TempDir().c_str()) + "x.bin", 2);
    EXPECT_TRUE(bad.Failed());
    Core::DiskFile missing("\\no\\such\\file.bin", Core::DiskFile::ModeRead);
    EXPECT_TRUE(missing.Failed());
    std::int32_t v = 0;
    EXPECT_FALSE(missing.ReadValue(v));
}

// Each corrupt stream must fail cleanly: no read out of bounds, no allocation from a length.
TEST(ObjectStream, CorruptStreamsFailCleanly) {
    struct Case { const char* what; Bytes bytes; };
    const Case cases[] = {
        {"empty", {}},
        {"presence only", {1}},
        {"truncated name length", {1, 10, 0}},
        {"name longer than the data", {1, 0xFF, 0xFF, 0xFF, 0x7F, 'T'}},
        {"name length near 4 GiB", {1, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"missing id", Cat({{1}, kName, {1, 0}})},
        {"truncated object data", Cat({{1}, kName, {1, 0, 0, 0}, {5, 0}})},
        {"unknown class", Cat({{1}, {3, 0, 0, 0, 'B', 'a', 'd'}, {1, 0, 0, 0}})},
        {"nested reference truncated", Cat({{1}, kName, {1, 0, 0, 0}, {5, 0, 0, 0}, {1}, kName})},
    };
    for (const Case& c : cases) {
        Core::MemoryFile in(c.bytes.data(), static_cast<int>(c.bytes.size()));
        Core::Pointer<Core::Object> read(in.ReadObject());
        if (read) {
            EXPECT_TRUE(in.Failed()) << c.what;
            static_cast<Node*>(read.Get())->next = nullptr;
        } else {
            EXPECT_TRUE(in.Failed() || std::string(c.what) == "unknown class") << c.what;
        }
    }
    // A string length beyond the data fails and leaves the target unchanged.
    const Bytes longString = {0x00, 0x00, 0x00, 0x40, 'a'};
    Core::MemoryFile in(longString.data(), static_cast<int>(longString.size()));
    Core::String s("keep");
    in >> s;
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(s, "keep");
}

TEST(ObjectStream, DeepNestingFailsInsteadOfOverflowingTheStack) {
    Bytes deep;
    for (int i = 0; i < Core::File::kMaxObjectDepth + 10; ++i) {
        const Bytes id = {static_cast<unsigned char>(i & 0xFF), static_cast<unsigned char>(i >> 8), 0, 1};
        deep = Cat({deep, {1}, kName, id, {0, 0, 0, 0}});
    }
    Core::MemoryFile in(deep.data(), static_cast<int>(deep.size()));
    Core::Pointer<Core::Object> read(in.ReadObject());
    EXPECT_TRUE(in.Failed());
}

// The stream's table holds what it read; a failed read frees what it made. (A cycle of counted
// references that objects build among themselves is theirs to refuse: each class's Load checks.)
TEST(ObjectStream, TheTableHoldsWhatItReadAndAFailedReadFreesIt) {
    const int before = Node::live;
    {
        const Bytes two = Cat({{1}, kName, {1, 0, 0, 0}, {1, 0, 0, 0}, {1}, kName, {2, 0, 0, 0}, {2, 0, 0, 0}, {0}});
        Core::MemoryFile in(two.data(), static_cast<int>(two.size()));
        Node* const first = static_cast<Node*>(in.ReadObject());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Node::live, before + 2);
        // Only the table holds the first; the first holds the second.
        EXPECT_TRUE(in.IsHeldOnlyByStream(first));
        EXPECT_FALSE(in.IsHeldOnlyByStream(first->next.Get()));
        const Core::Pointer<Node> kept(first);
        EXPECT_FALSE(in.IsHeldOnlyByStream(first));
        in.ResetObjectTable();
        EXPECT_EQ(kept->GetReferenceCount(), 1);
        EXPECT_EQ(Node::live, before + 2);
    }
    EXPECT_EQ(Node::live, before);

    struct Case { const char* what; Bytes bytes; };
    const Case cases[] = {
        // The first pair holds the second, which is complete; the first's own record is cut.
        {"complete inner, cut outer", Cat({{1}, kPair, {1, 0, 0, 0}, {1}, kPair, {2, 0, 0, 0}, {0}, {0}, {1}, kName})},
        {"three deep, cut in the last", Cat({{1}, kName, {1, 0, 0, 0}, {1, 0, 0, 0}, {1}, kName, {2, 0, 0, 0},
                                             {2, 0, 0, 0}, {1}, kName, {3, 0, 0, 0}, {3, 0}})},
    };
    for (const Case& c : cases) {
        Core::MemoryFile in(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(in.ReadObject(), nullptr) << c.what;
        EXPECT_TRUE(in.Failed()) << c.what;
        EXPECT_EQ(Node::live, before) << c.what;
    }

    // A failed read keeps what earlier reads of the same stream made, and later references to it.
    const Bytes good = Cat({{1}, kName, {1, 0, 0, 0}, {7, 0, 0, 0}, {0}});
    const Bytes bad = Cat({{1}, kName, {2, 0, 0, 0}, {8, 0, 0, 0}, {1}, kName, {3, 0, 0, 0}, {9, 0}});
    const Bytes both = Cat({good, bad});
    {
        Core::MemoryFile in(both.data(), static_cast<int>(both.size()));
        const Core::Pointer<Core::Object> first(in.ReadObject());
        EXPECT_EQ(in.ReadObject(), nullptr);
        EXPECT_EQ(Node::live, before + 1);
        EXPECT_EQ(static_cast<Node*>(first.Get())->value, 7);
    }
    EXPECT_EQ(Node::live, before);
}

TEST(MemoryFile, ReadPastTheEndFails) {
    const unsigned char data[] = {1, 2, 3};
    Core::MemoryFile f(data, 3);
    std::uint16_t two = 0;
    EXPECT_TRUE(f.ReadValue(two));
    EXPECT_EQ(two, 0x0201);
    std::uint32_t four = 0xAAAAAAAA;
    EXPECT_FALSE(f.ReadValue(four));
    EXPECT_EQ(four, 0xAAAAAAAAu);
    EXPECT_TRUE(f.Failed());
    EXPECT_FALSE(f.Read(&four, -1));
}

} // namespace
