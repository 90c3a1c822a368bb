// The game object's saved and network records: their bytes, what reading them restores, and
// the links between objects a hostile stream may try to bend.

#include "Brackwell_GameObject.h"
#include "Brackwell_Network.h"
#include "Core_File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies everything written to the memory file so far, for a byte-by-byte comparison.
Bytes BytesOf(const Core::MemoryFile& file) {
    return Bytes(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end());
}

// Concatenates the parts in the order given.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Little-endian floats of the cases below.
const Bytes kZero = {0x00, 0x00, 0x00, 0x00};
const Bytes kOne = {0x00, 0x00, 0x80, 0x3F};
const Bytes kTwo = {0x00, 0x00, 0x00, 0x40};
const Bytes kNinety = {0x00, 0x00, 0xB4, 0x42};
const Bytes kTwoAndAHalf = {0x00, 0x00, 0x20, 0x40};
const Bytes kNameAb = {0x02, 0x00, 0x00, 0x00, 'a', 'b'};
// Four float ones, used where a colour has every component at 1.
const Bytes kWhite = Join({kOne, kOne, kOne, kOne});

// An object named "ab" with id 7 at (1, 2), turned 90 degrees, living 2.5 s.
Core::Pointer<Brackwell::GameObject> MakeObject() {
    // The counter is set before construction, so the object gets id 7 and the saved record carries
    // it.
    Brackwell::GameObject::SetIdCounter(7);
    Core::Pointer<Brackwell::GameObject> object = new Brackwell::GameObject;
    object->SetName("ab");
    object->SetPosition(Math::Point2D(1.0f, 2.0f));
    object->SetRotationAngle(90.0f);
    object->SetLifeTime(2.5f);
    return object;
}

TEST(GameObjectRecordsTest, EachRecordHasItsBytes) {
    const Core::Pointer<Brackwell::GameObject> object = MakeObject();
    // The pose is five floats: x, y, centre x, centre y and rotation, as the offsets in the
    // non-finite test also show.
    const Bytes pose = Join({kOne, kTwo, kZero, kZero, kNinety});
    // No mounts, no support, no layer: the count 0, then two null references.
    const Bytes saved = Join({pose, kZero, {0x00, 0x00}, kNameAb, kOne, kOne, kOne, kWhite, {0x01},
                              kTwoAndAHalf, kZero, kZero, {0x07, 0x00, 0x00, 0x00}, kZero, kZero,
                              {0x00, 0x00, 0x01, 0x00, 0x00}, kZero, {0x00, 0x00}});
    // The network record starts with the name and then the pose, and carries no id or mount list.
    // Its first lone zero byte after the two zero floats marks that no network id is set.
    const Bytes network = Join({kNameAb, pose, kOne, kOne, {0x01}, kTwoAndAHalf, kZero, kZero, kWhite, kZero,
                                kZero, {0x00}, {0x00}, kZero, {0x00, 0x00}});
    // Only the network id part differs: that zero byte becomes 1, followed by the owner 3 and the
    // number 9 as four-byte values.
    const Bytes networked = Join({kNameAb, pose, kOne, kOne, {0x01}, kTwoAndAHalf, kZero, kZero, kWhite, kZero,
                                  kZero, {0x01, 0x03, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00}, {0x00}, kZero,
                                  {0x00, 0x00}});
    // Not scripted: the two flags 0 and no script name.
    const Bytes sync = Join({kNameAb, pose, kOne, kOne, {0x01}, kWhite, {0x00, 0x00}});

    Core::MemoryFile save;
    object->Save(&save);
    EXPECT_EQ(BytesOf(save), saved);
    Core::MemoryFile send;
    object->NetworkSave(&send);
    EXPECT_EQ(BytesOf(send), network);
    Core::MemoryFile syncSend;
    object->NetworkSyncSend(&syncSend);
    EXPECT_EQ(BytesOf(syncSend), sync);
    // The id is set after the first NetworkSave, so one object yields both the plain and the
    // networked form.
    object->SetNetObjectId(new Brackwell::NetObjectID(3, 9));
    Core::MemoryFile sendNetworked;
    object->NetworkSave(&sendNetworked);
    EXPECT_EQ(BytesOf(sendNetworked), networked);
}

TEST(GameObjectRecordsTest, LoadRestoresTheSavedState) {
    const Core::Pointer<Brackwell::GameObject> object = MakeObject();
    // Each setter moves a field off its default, so any field that Load skipped would show as a
    // mismatch below.
    object->SetCenter(Math::Point2D(3.0f, 4.0f));
    object->SetScale(2.0f, 0.5f);
    object->SetOpacity(0.25f);
    object->SetModulationColor(Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    object->SetVisible(false);
    object->SetZOrder(-3.0f);
    object->SetTransformEnabled(false);
    Core::MemoryFile file;
    object->Save(&file);

    const Core::Pointer<Brackwell::GameObject> loaded = new Brackwell::GameObject;
    // The reader is built over the saved bytes. Remaining 0 after Load means it read exactly what
    // Save wrote.
    Core::MemoryFile reader(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    // Taken before Load, so the comparison below shows that neither Load nor RefreshTransform
    // wrote the node's matrix.
    const Math::Matrix4x4 before = loaded->GetNode()->GetLocalMatrix();
    loaded->Load(&reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(loaded->GetID(), 7);
    EXPECT_EQ(loaded->GetName(), Core::String("ab"));
    EXPECT_EQ(loaded->GetPosition(), Math::Point2D(1.0f, 2.0f));
    EXPECT_EQ(loaded->GetCenter(), Math::Point2D(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(loaded->GetRotationAngle(), 90.0f);
    EXPECT_FLOAT_EQ(loaded->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(loaded->GetOpacity(), 0.25f);
    EXPECT_EQ(loaded->GetModulationColor(), Math::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(loaded->GetVisible());
    EXPECT_FLOAT_EQ(loaded->GetLifeTime(), 2.5f);
    EXPECT_FLOAT_EQ(loaded->GetZOrder(), -3.0f);
    // A record with the transform disabled leaves the node matrix alone from then on.
    EXPECT_FALSE(loaded->IsTransformEnabled());
    loaded->RefreshTransform();
    const Math::Matrix4x4 after = loaded->GetNode()->GetLocalMatrix();
    EXPECT_TRUE(std::equal(std::begin(after.m), std::end(after.m), std::begin(before.m)));
}

TEST(GameObjectRecordsTest, MountsComeBackInTheirOrderWhicheverObjectIsReadFirst) {
    const Core::Pointer<Brackwell::GameObject> support = new Brackwell::GameObject;
    const Core::Pointer<Brackwell::GameObject> first = new Brackwell::GameObject;
    const Core::Pointer<Brackwell::GameObject> second = new Brackwell::GameObject;
    ASSERT_TRUE(support->Mount(first.Get()));
    ASSERT_TRUE(support->Mount(second.Get()));
    // Each pass writes a different object: first the support itself, then the second mount, whose
    // record reaches the support through its support link.
    for (Brackwell::GameObject* const outer : {support.Get(), second.Get()}) {
        Core::MemoryFile file;
        file.WriteObject(outer);
        Core::MemoryFile reader(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        const Core::Pointer<Brackwell::GameObject> read = dynamic_cast<Brackwell::GameObject*>(reader.ReadObject());
        ASSERT_TRUE(read);
        // When the mount was written, the read support is found by following that mount's support
        // link.
        Brackwell::GameObject* const top = outer == support.Get() ? read.Get() : read->GetMountSupport();
        ASSERT_NE(top, nullptr);
        ASSERT_EQ(top->GetMountsCount(), 2);
        // Mounts must return in the order they were mounted, each pointing back to the same
        // support.
        EXPECT_EQ(top->GetMount(0)->GetID(), first->GetID());
        EXPECT_EQ(top->GetMount(1)->GetID(), second->GetID());
        EXPECT_EQ(top->GetMount(0)->GetMountSupport(), top);
        EXPECT_EQ(top->GetMount(1)->GetMountSupport(), top);
    }
}

// Writes a base record whose mount list and support are whatever the test says, under the class
// name of a plain game object, so that a reader makes plain game objects of it.
class ForgedObject : public Brackwell::GameObject {
public:
    // Claiming the plain class name makes the reader build plain game objects from the forged
    // records.
    const char* GetClassName() const override { return "Brackwell::GameObject"; }
    // Follows the layout of a real saved record: a zero pose of 20 bytes, the mount count and
    // list, the support link, then a fixed tail.
    void Save(Core::File* file) override {
        const Bytes pose(20, 0);
        file->Write(pose.data(), static_cast<int>(pose.size()));
        file->WriteValue(static_cast<std::int32_t>(listed.size()));
        for (Core::Object* const object : listed) file->WriteObject(object);
        file->WriteObject(named);
        const unsigned char done = removeDone ? 0x01 : 0x00;
        // The collision and physics ids.
        const Bytes ids = {static_cast<unsigned char>(engineIds), 0x00, 0x00, 0x00};
        // Compared with a real record, the tail writes a null layer link, an empty name, and zero
        // lifetime and id. engineIds fills the collision and physics id places, and removeDone
        // sets the first and fourth of the five flag bytes.
        const Bytes tail = Join({{0x00}, kZero, kOne, kOne, kOne, kWhite, {0x01}, kZero, kZero, kZero, kZero, ids,
                                 ids, {done, 0x00, 0x01, done, 0x00}, kZero, {0x00, 0x00}});
        file->Write(tail.data(), static_cast<int>(tail.size()));
    }

    // Written as the mount list in this order, with duplicates and self-references kept.
    std::vector<Core::Object*> listed;
    // Written as the support link; null writes no support.
    Core::Object* named = nullptr;
    bool removeDone = false;
    // Goes into the low byte of both engine ids.
    std::uint8_t engineIds = 0;
};

// Every object reachable from `object` by links: each link agrees on both ends and following
// the supports ends.
void ExpectSoundLinks(Brackwell::GameObject* object, int depth = 0) {
    // The depth and step caps turn a cycle into a failed assertion instead of endless recursion or
    // looping; 16 is well above the depth of any case here.
    ASSERT_LT(depth, 16);
    int steps = 0;
    for (const Brackwell::GameObject* s = object; s != nullptr; s = s->GetMountSupport()) ASSERT_LT(++steps, 16);
    for (std::int32_t i = 0; i < object->GetMountsCount(); ++i) {
        Brackwell::GameObject* const mount = object->GetMount(i);
        // Each mount must name its carrier back and must not be the carrier itself.
        EXPECT_EQ(mount->GetMountSupport(), object);
        EXPECT_NE(mount, object);
        ExpectSoundLinks(mount, depth + 1);
    }
}

TEST(GameObjectRecordsTest, AStreamCannotMakeOneSidedOrCyclicMounts) {
    struct Case {
        const char* what;
        // For objects a and b: what each lists and names (0 = a, 1 = b, -1 = none).
        std::vector<int> aLists, bLists;
        int aNames, bNames;
        int links; // links made in all
    };
    // A one-sided listing or naming gives no link. A mutual carry and a doubled listing each keep
    // one link. A self-carry keeps none.
    const Case cases[] = {
        {"a carries b, both agree", {1}, {}, -1, 0, 1},
        {"a lists b, b names nobody", {1}, {}, -1, -1, 0},
        {"b names a, a lists nobody", {}, {}, -1, 0, 0},
        {"a and b carry each other", {1}, {0}, 1, 0, 1},
        {"a carries itself", {0}, {}, 0, -1, 0},
        {"a lists b twice", {1, 1}, {}, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Core::Pointer<ForgedObject> a = new ForgedObject;
        const Core::Pointer<ForgedObject> b = new ForgedObject;
        ForgedObject* const both[] = {a.Get(), b.Get()};
        for (const int i : c.aLists) a->listed.push_back(both[i]);
        for (const int i : c.bLists) b->listed.push_back(both[i]);
        a->named = c.aNames >= 0 ? both[c.aNames] : nullptr;
        b->named = c.bNames >= 0 ? both[c.bNames] : nullptr;
        Core::MemoryFile file;
        // Both objects go into one stream; a's record may already bring b in through its links,
        // and b is written after it.
        file.WriteObject(a.Get());
        file.WriteObject(b.Get());
        Core::MemoryFile reader(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        const Core::Pointer<Brackwell::GameObject> readA = dynamic_cast<Brackwell::GameObject*>(reader.ReadObject());
        const Core::Pointer<Brackwell::GameObject> readB = dynamic_cast<Brackwell::GameObject*>(reader.ReadObject());
        ASSERT_TRUE(readA);
        ASSERT_FALSE(reader.Failed());
        ExpectSoundLinks(readA.Get());
        // readB is checked only when the stream yields one.
        if (readB) ExpectSoundLinks(readB.Get());
        const int links = readA->GetMountsCount() + (readB ? readB->GetMountsCount() : 0);
        EXPECT_EQ(links, c.links);
        reader.ResetObjectTable();
    }
}

TEST(GameObjectRecordsTest, AnObjectReadAsRemovedStillLetsGoOfItsLinksWhenItGoes) {
    for (const bool supportGoesFirst : {true, false}) {
        const Core::Pointer<ForgedObject> a = new ForgedObject;
        const Core::Pointer<ForgedObject> b = new ForgedObject;
        // a lists b and b names a, so the link is mutual and survives the read. Both records are
        // marked removed, and a carries engine ids of 3.
        a->listed = {b.Get()};
        b->named = a.Get();
        a->removeDone = true;
        b->removeDone = true;
        a->engineIds = 3;
        Core::MemoryFile file;
        file.WriteObject(a.Get());
        Core::MemoryFile reader(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
        // Reading a pulls b in through a's mount list.
        Core::Pointer<Brackwell::GameObject> support = dynamic_cast<Brackwell::GameObject*>(reader.ReadObject());
        ASSERT_TRUE(support);
        // A removed object gave its collision object and body back: ids it carries are not
        // taken, so no engine object is ever bound to it.
        EXPECT_EQ(support->GetCollisionId(), 0);
        EXPECT_EQ(support->GetPhysicsId(), 0);
        Core::Pointer<Brackwell::GameObject> mount = support->GetMount(0);
        ASSERT_TRUE(mount);
        // The table is reset before either pointer is dropped, so only the test's two pointers
        // decide when an object goes.
        reader.ResetObjectTable();
        // Whichever goes first, the other is left without a pointer to it.
        if (supportGoesFirst) {
            support = nullptr;
            EXPECT_EQ(mount->GetMountSupport(), nullptr);
        } else {
            mount = nullptr;
            EXPECT_EQ(support->GetMountsCount(), 0);
        }
    }
}

TEST(GameObjectRecordsTest, ObjectVectorsTakeTheStoredCount) {
    Core::Pointer<Brackwell::GameObject> kept = new Brackwell::GameObject;
    Core::MemoryFile two;
    two.WriteValue(std::int32_t{2});
    two.WriteObject(kept.Get());
    two.WriteObject(nullptr);
    Core::MemoryFile zero;
    zero.WriteValue(std::int32_t{0});
    Core::MemoryFile beyond;
    beyond.WriteValue(std::int32_t{1000});
    beyond.WriteObject(nullptr);
    Core::MemoryFile negative;
    negative.WriteValue(std::int32_t{-1});

    // Starts with one stale entry to show that the read replaces the contents rather than
    // appending to them.
    std::vector<Core::Object*> objects(1, nullptr);
    // Count 2 yields exactly the object and the null that follow it.
    EXPECT_TRUE(Brackwell::ReadObjectVector(&two, objects));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(dynamic_cast<Brackwell::GameObject*>(objects[0]), nullptr);
    EXPECT_EQ(objects[1], nullptr);
    EXPECT_TRUE(Brackwell::ReadObjectVector(&zero, objects));
    EXPECT_TRUE(objects.empty());
    // A count of 1000 with only one object behind it, and a negative count, both fail the stream
    // and leave the caller's vector at its three entries.
    for (Core::MemoryFile* const bad : {&beyond, &negative}) {
        std::vector<Core::Object*> untouched(3, nullptr);
        EXPECT_FALSE(Brackwell::ReadObjectVector(bad, untouched));
        EXPECT_TRUE(bad->Failed());
        EXPECT_EQ(untouched.size(), 3u);
    }
}

TEST(GameObjectRecordsTest, ACopySnapsToItsFirstSyncAndThenOnlyMovesItsTarget) {
    const Core::Pointer<Brackwell::GameObject> host = MakeObject();
    host->SetNetObjectId(new Brackwell::NetObjectID(3, 9));
    Core::MemoryFile create;
    // The host has net id (3, 9), so the create record carries it and NetworkLoad gives the copy
    // the same owner and number.
    host->NetworkSave(&create);
    const Core::Pointer<Brackwell::GameObject> copy = new Brackwell::GameObject;
    copy->NetworkLoad(&create);
    EXPECT_FALSE(create.Failed());
    EXPECT_EQ(copy->GetName(), Core::String("ab"));
    ASSERT_NE(copy->GetNetObjectId(), nullptr);
    EXPECT_EQ(copy->GetNetObjectId()->owner, 3);
    EXPECT_EQ(copy->GetNetObjectId()->number, 9);
    // The create record fills the received position, which the sync records update afterwards.
    EXPECT_EQ(copy->GetReceivedPosition(), Math::Point2D(1.0f, 2.0f));

    // Moves and renames the host, then passes one sync record to the copy. Remaining 0 checks that
    // the copy reads the record to its end, even where it ignores parts.
    const auto sync = [&](float x, const char* name) {
        host->SetPosition(Math::Point2D(x, 2.0f));
        host->SetName(name);
        Core::MemoryFile file;
        host->NetworkSyncSend(&file);
        copy->NetworkSyncReceive(&file);
        EXPECT_FALSE(file.Failed());
        EXPECT_EQ(file.Remaining(), 0u);
    };
    // The first sync puts the copy straight at x 10.
    sync(10.0f, "ab");
    EXPECT_EQ(copy->GetPosition(), Math::Point2D(10.0f, 2.0f));
    // The second sync only moves the target; an empty name leaves the copy's name.
    sync(20.0f, "");
    EXPECT_EQ(copy->GetPosition(), Math::Point2D(10.0f, 2.0f));
    EXPECT_EQ(copy->GetReceivedPosition(), Math::Point2D(20.0f, 2.0f));
    EXPECT_EQ(copy->GetName(), Core::String("ab"));
}

TEST(GameObjectRecordsTest, CutRecordsFailTheStreamAndNeverCrash) {
    const Core::Pointer<Brackwell::GameObject> support = MakeObject();
    const Core::Pointer<Brackwell::GameObject> mount = new Brackwell::GameObject;
    // The support carries a mount and a network id, so the cuts also fall inside those parts of
    // the records.
    ASSERT_TRUE(support->Mount(mount.Get()));
    support->SetNetObjectId(new Brackwell::NetObjectID(3, 9));
    using Write = void (Brackwell::GameObject::*)(Core::File*);
    // Each record's writer and reader share one signature, so one member-pointer type serves both.
    const struct {
        Write write, read;
    } records[] = {{&Brackwell::GameObject::Save, &Brackwell::GameObject::Load},
                   {&Brackwell::GameObject::NetworkSave, &Brackwell::GameObject::NetworkLoad},
                   {&Brackwell::GameObject::NetworkSyncSend, &Brackwell::GameObject::NetworkSyncReceive}};
    for (const auto& record : records) {
        Core::MemoryFile file;
        (support.Get()->*record.write)(&file);
        const Core::ByteBuffer& bytes = file.GetBuffer();
        // Every strict prefix, from empty to one byte short, must fail; a record of N bytes is
        // read N times and never whole.
        for (unsigned size = 0; size < bytes.GetSize(); ++size) {
            const Core::Pointer<Brackwell::GameObject> target = new Brackwell::GameObject;
            Core::MemoryFile cut(bytes.GetData(), static_cast<int>(size));
            (target.Get()->*record.read)(&cut);
            EXPECT_TRUE(cut.Failed()) << size;
        }
    }
}

TEST(GameObjectRecordsTest, ARecordWithAPoseThatIsNotFiniteIsRefused) {
    const Core::Pointer<Brackwell::GameObject> object = MakeObject();
    using Write = void (Brackwell::GameObject::*)(Core::File*);
    struct Field {
        const char* name;
        std::size_t at;
    };
    // Offsets of the floats in each record (see EachRecordHasItsBytes); the network records
    // begin with the name "ab".
    const std::vector<Field> network = {{"x", 6},         {"y", 10},        {"centre x", 14}, {"centre y", 18},
                                        {"rotation", 22}, {"scale x", 26}, {"scale y", 30}};
    const struct {
        const char* record;
        Write write, read;
        std::vector<Field> fields;
    } records[] = {{"saved", &Brackwell::GameObject::Save, &Brackwell::GameObject::Load,
                    {{"x", 0}, {"y", 4}, {"centre x", 8}, {"centre y", 12}, {"rotation", 16}, {"scale x", 32},
                     {"scale y", 36}, {"opacity", 40}}},
                   {"network", &Brackwell::GameObject::NetworkSave, &Brackwell::GameObject::NetworkLoad, network},
                   {"sync", &Brackwell::GameObject::NetworkSyncSend, &Brackwell::GameObject::NetworkSyncReceive,
                    network}};
    // Two four-byte patterns that are not finite floats.
    const Bytes notFinite[] = {{0x00, 0x00, 0xC0, 0x7F}, {0x00, 0x00, 0x80, 0xFF}};
    for (const auto& record : records) {
        SCOPED_TRACE(record.record);
        Core::MemoryFile file;
        (object.Get()->*record.write)(&file);
        const Bytes written = BytesOf(file);
        for (const Field& field : record.fields) {
            for (const Bytes& value : notFinite) {
                Bytes bytes = written;
                // Overwrites only the one field's four bytes and keeps the rest of the record as
                // written.
                std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.at));
                const Core::Pointer<Brackwell::GameObject> target = new Brackwell::GameObject;
                Core::MemoryFile read(bytes.data(), static_cast<int>(bytes.size()));
                (target.Get()->*record.read)(&read);
                // The last byte tells the two patterns apart in the failure message.
                EXPECT_TRUE(read.Failed()) << field.name << " " << int(value[3]);
                // A refused sync leaves the copy's pose as it was (a refused record of the
                // other two leaves an object that is thrown away).
                if (record.read == &Brackwell::GameObject::NetworkSyncReceive) {
                    EXPECT_EQ(target->GetReceivedPosition(), Math::Point2D()) << field.name;
                    EXPECT_EQ(target->GetCenter(), Math::Point2D()) << field.name;
                }
            }
        }
        // The record as written reads.
        const Core::Pointer<Brackwell::GameObject> target = new Brackwell::GameObject;
        // The unaltered record reads cleanly, so each failure above comes from the altered field
        // alone.
        Core::MemoryFile read(written.data(), static_cast<int>(written.size()));
        (target.Get()->*record.read)(&read);
        EXPECT_FALSE(read.Failed());
    }
}

} // namespace

namespace {

// A host object whose script has run, so its records carry its script name.
class ScriptedHost : public Brackwell::GameObject {
public:
    // Sets the two inherited flags directly; no script file is loaded.
    void MarkScriptRun() {
        scripted = true;
        scriptLoaded = true;
    }
};

TEST(GameObjectRecordsTest, ACopyKeepsItsTemplatesScriptWhateverNameThePeerSends) {
    const Core::Pointer<ScriptedHost> host = new ScriptedHost;
    // The host's name differs from the copy's template name, so either record passing it on would
    // show.
    host->SetScriptName("..\\..\\elsewhere.lua");
    host->MarkScriptRun();
    const Core::Pointer<Brackwell::GameObject> copy = new Brackwell::GameObject;
    copy->SetScriptName("template.lua");
    Core::MemoryFile create;
    host->NetworkSave(&create);
    copy->NetworkLoad(&create);
    EXPECT_EQ(copy->GetScriptName(), Core::String("template.lua"));
    Core::MemoryFile sync;
    host->NetworkSyncSend(&sync);
    copy->NetworkSyncReceive(&sync);
    // The sync record must still be read to its end, with the sent script name consumed and not
    // applied.
    EXPECT_FALSE(sync.Failed());
    EXPECT_EQ(sync.Remaining(), 0u);
    EXPECT_EQ(copy->GetScriptName(), Core::String("template.lua"));
}

} // namespace
