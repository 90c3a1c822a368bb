// Layers: deferred additions and removals, the name and id indices, the per-frame passes, the
// static collision shapes and their display objects.

#include "Brackwell_Circle.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Line.h"
#include "Brackwell_Viewport.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "FrameworkHarness.h"
#include "FrameworkTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using FrameworkTest::FrameworkHarness;
using FrameworkTest::Log;
using FrameworkTest::LoggingObject;

// Maps each object to its id in the same order, so a test can compare the update or listing order
// by id instead of by pointer.
std::vector<std::int32_t> Ids(const std::vector<Brackwell::GameObject*>& objects) {
    std::vector<std::int32_t> ids;
    for (const Brackwell::GameObject* object : objects) ids.push_back(object->GetID());
    return ids;
}

// A running game on its first level, with that level's layer at hand.
class LayerTest : public ::testing::Test {
protected:
    // Starts level 0 and runs two frames before fetching layer 0. A null layer stops the test at
    // the assertion instead of at the first use of layer_.
    void SetUp() override {
        harness_.Start(0);
        harness_.RunFrames(2);
        layer_ = harness_.GetLayer(0);
        ASSERT_NE(layer_, nullptr);
    }

    // Creates a logging object that writes into log_ under the given name and queues it on the
    // layer. The test does not hold the returned pointer, so a test that needs the object after
    // its removal takes its own Core::Pointer first, as keep does below.
    LoggingObject* Add(const char* name) {
        LoggingObject* const object = new LoggingObject(&log_, name);
        layer_->AddGameObject(object);
        return object;
    }

    // Every LoggingObject the fixture makes appends "name.Event" entries here. Tests compare it
    // with the expected sequence and clear it between frames. It is declared before harness_, so
    // it is destroyed after it, and any logging while the harness is torn down still reaches a
    // live log.
    Log log_;
    FrameworkHarness harness_;
    // Borrowed from the harness in SetUp and never deleted by the fixture.
    Brackwell::Layer* layer_ = nullptr;
};

TEST_F(LayerTest, AnAddedObjectIsFoundByNameAtOnceAndByIdAfterTheNextUpdate) {
    LoggingObject* const object = Add("bullet");
    std::vector<Brackwell::GameObject*> found;
    layer_->GetGameObjectsByName("bullet", found);
    EXPECT_EQ(found, (std::vector<Brackwell::GameObject*>{object}));
    // Addition is deferred for the id-ordered list but not for the name index. The name lookup
    // above already finds the object, and its layer pointer is already set, yet the plain listing
    // stays empty until a frame has run.
    layer_->GetGameObjects(found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(object->GetLayer(), layer_);
    harness_.RunFrames(1);
    layer_->GetGameObjects(found);
    EXPECT_EQ(found, (std::vector<Brackwell::GameObject*>{object}));
    // Started and first updated in the same layer update.
    EXPECT_EQ(log_, (Log{"bullet.OnStart", "bullet.Update", "bullet.Pass2", "bullet.Pass3"}));
    // After that frame the layer's node has gained exactly one child for the one added object.
    EXPECT_EQ(layer_->GetNode()->GetChildCount(), 1);
}

TEST_F(LayerTest, ARemovedObjectUpdatesUntilTheNextLayerUpdate) {
    LoggingObject* const a = Add("a");
    LoggingObject* const b = Add("b");
    harness_.RunFrames(1);
    log_.clear();
    // a takes b off during its update: b still updates in this frame.
    a->onUpdate = [this, b](LoggingObject&, float) { layer_->RemoveGameObject(b); };
    harness_.RunFrames(1);
    // The removal is only queued, so b still runs Update and both later passes in the same frame.
    // The name index drops it at once, which the lookup below shows.
    EXPECT_EQ(log_, (Log{"a.Update", "b.Update", "a.Pass2", "b.Pass2", "a.Pass3", "b.Pass3"}));
    std::vector<Brackwell::GameObject*> found;
    layer_->GetGameObjectsByName("b", found);
    EXPECT_TRUE(found.empty());
    // Keeps b alive past the applied removal, so the checks after the next frame do not depend on
    // the layer still holding it.
    const Core::Pointer<Brackwell::GameObject> keep = b;
    a->onUpdate = nullptr;
    log_.clear();
    harness_.RunFrames(1);
    // OnEnd and Remove before the others update.
    EXPECT_EQ(log_, (Log{"b.OnEnd", "a.Update", "a.Pass2", "a.Pass3"}));
    EXPECT_TRUE(b->IsRemoved());
    EXPECT_EQ(b->GetLayer(), nullptr);
    // Only a remains listed, and the layer node is back to one child.
    EXPECT_EQ(layer_->GetGameObjectsCount(), 1u);
    EXPECT_EQ(layer_->GetNode()->GetChildCount(), 1);
}

TEST_F(LayerTest, ADestroyedObjectIsNeverUpdatedAgain) {
    LoggingObject* const a = Add("a");
    LoggingObject* const b = Add("b");
    harness_.RunFrames(1);
    log_.clear();
    a->onUpdate = [b](LoggingObject&, float) { b->Destroy(); };
    harness_.RunFrames(1);
    // Unlike a removal, Destroy takes effect within the frame. b comes after a in id order, so
    // once a has destroyed it, b gets no Update and no pass calls.
    EXPECT_EQ(log_, (Log{"a.Update", "a.Pass2", "a.Pass3"}));
    EXPECT_TRUE(b->IsDestroyed());
    a->onUpdate = nullptr;
    log_.clear();
    harness_.RunFrames(1);
    // The destroyed object's OnEnd still comes at the start of the next layer update, before the
    // remaining object updates.
    EXPECT_EQ(log_, (Log{"b.OnEnd", "a.Update", "a.Pass2", "a.Pass3"}));
}

TEST_F(LayerTest, AnObjectAddedInAnotherOnStartStartsInTheSameStep) {
    LoggingObject* const parent = Add("parent");
    // The child is queued while the parent's OnStart runs. The start step picks it up in the same
    // frame, so it starts and updates alongside the parent instead of one frame later.
    parent->onStart = [this](LoggingObject&) { layer_->AddGameObject(new LoggingObject(&log_, "child")); };
    harness_.RunFrames(1);
    EXPECT_EQ(log_, (Log{"parent.OnStart", "child.OnStart", "parent.Update", "child.Update", "parent.Pass2",
                         "child.Pass2", "parent.Pass3", "child.Pass3"}));
}

TEST_F(LayerTest, ObjectsUpdateInIdOrderWhateverTheOrderOfAddition) {
    // first is constructed first, so it holds the lower id, yet it is added to the layer after
    // second.
    Core::Pointer<LoggingObject> first = new LoggingObject(&log_, "first");
    Core::Pointer<LoggingObject> second = new LoggingObject(&log_, "second");
    layer_->AddGameObject(second.Get());
    layer_->AddGameObject(first.Get());
    harness_.RunFrames(1);
    std::vector<Brackwell::GameObject*> all;
    layer_->GetGameObjects(all);
    EXPECT_EQ(Ids(all), (std::vector<std::int32_t>{first->GetID(), second->GetID()}));
    // Index 2 is the first Update entry, after the two OnStart entries, so the lower id also
    // updates first.
    EXPECT_EQ(log_[2], "first.Update");
}

TEST_F(LayerTest, RefusedAdditionsAndRemovalsChangeNothing) {
    const Core::Pointer<LoggingObject> object = Add("x");
    layer_->AddGameObject(object.Get()); // already has a layer: queued once
    layer_->AddGameObject(nullptr);
    // The repeated add of an object that already has a layer and the null add are both ignored, so
    // exactly one addition stays queued.
    EXPECT_EQ(layer_->GetPendingAdditionsCount(), 1u);
    // A layer never added to a level and holding nothing. Removing an object that belongs to
    // layer_ is refused, and so is adding an object that already has a layer, so both of its
    // queues stay empty.
    Core::Pointer<Brackwell::Layer> other = new Brackwell::Layer(1.0f);
    other->RemoveGameObject(object.Get()); // not its layer
    other->AddGameObject(object.Get());
    EXPECT_EQ(other->GetPendingRemovalsCount(), 0u);
    EXPECT_EQ(other->GetPendingAdditionsCount(), 0u);
    // A networked addition without a network game is refused.
    Core::Pointer<Brackwell::GameObject> networked = new Brackwell::GameObject;
    layer_->AddGameObject(networked.Get(), true);
    EXPECT_EQ(networked->GetLayer(), nullptr);
    // Applies the queued addition of object, so the removal below comes from its own layer and is
    // accepted. The next frame then applies that removal.
    harness_.RunFrames(1);
    layer_->RemoveGameObject(object.Get());
    harness_.RunFrames(1);
    // A removed object is never added again.
    layer_->AddGameObject(object.Get());
    EXPECT_EQ(layer_->GetPendingAdditionsCount(), 0u);
}

TEST_F(LayerTest, RenamingMovesTheObjectToTheEndOfTheNewNamesList) {
    LoggingObject* const a = Add("enemy_");
    LoggingObject* const b = Add("bullet");
    // Renaming moves b from the bullet list to the enemy_ list, behind a, which was filed there
    // first.
    b->SetName("enemy_");
    std::vector<Brackwell::GameObject*> found;
    layer_->GetGameObjectsByName("enemy_", found);
    EXPECT_EQ(found, (std::vector<Brackwell::GameObject*>{a, b}));
    // found still holds the previous result here. The call replaces it, so an empty vector shows
    // the bullet list itself is empty.
    layer_->GetGameObjectsByName("bullet", found);
    EXPECT_TRUE(found.empty());
    a->SetName("enemy_"); // same name: nothing moves
    layer_->GetGameObjectsByName("enemy_", found);
    EXPECT_EQ(found, (std::vector<Brackwell::GameObject*>{a, b}));
    std::vector<Brackwell::GameObject*> global;
    // The namespace-level lookup returns the same two objects in the same order as the layer's own
    // lookup.
    Brackwell::GetGameObjectsByName("enemy_", global);
    EXPECT_EQ(global, found);
    // global held two entries before this call. An unknown name leaves it empty, so this lookup
    // also clears its output before filling it.
    Brackwell::GetGameObjectsByName("nobody", global);
    EXPECT_TRUE(global.empty());
}

TEST_F(LayerTest, TransformSettersRewriteTheNodeMatrix) {
    layer_->SetZOrder(-2.0f);
    layer_->SetScale(2.0f, 3.0f);
    layer_->SetRotation(90.0f);
    // The expected matrix is translation along z by the z order, times rotation about z by 90
    // degrees, times scaling by 2 and 3 with z kept at 1, multiplied in that order.
    const Math::Matrix4x4 expected = Math::Matrix4x4::Translation(0.0f, 0.0f, -2.0f) *
                                     Math::Matrix4x4::RotationZ(90.0f) * Math::Matrix4x4::Scaling(2.0f, 3.0f, 1.0f);
    // Compares all sixteen entries with float tolerance, and the streamed i names any entry that
    // differs.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(layer_->GetNode()->GetLocalMatrix().m[i], expected.m[i]) << i;
}

TEST_F(LayerTest, PartitionSettingsAndColoursKeepTheirOwnValues) {
    // Origin at (-512, -384), width 1024, height 768, cell size 100. Width and cell size are then
    // read back from the layer, and the cell size also from the collision engine's layer with this
    // layer's collision id.
    layer_->SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100);
    EXPECT_EQ(layer_->GetPartitionWidth(), 1024);
    EXPECT_EQ(layer_->GetPartitionCellSize(), 100);
    const Collision2D::CollisionLayer* const collisionLayer =
        harness_.GetGame().GetCollisionEngine()->GetLayer(layer_->GetCollisionId());
    ASSERT_NE(collisionLayer, nullptr);
    EXPECT_EQ(collisionLayer->GetGrid().cellSize, 100);
    layer_->SetCollisionDataColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    layer_->SetLayerPartitionColor(Math::Color(0.0f, 1.0f, 0.0f, 1.0f));
    layer_->SetVisibleLayerPartition(true);
    EXPECT_EQ(layer_->GetCollisionDataColor(), Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(layer_->GetLayerPartitionColor(), Math::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(layer_->GetVisibleLayerPartition());
    // Showing the partition leaves the collision-data display off, because the two visibility
    // flags are separate.
    EXPECT_FALSE(layer_->GetVisibleCollisionData());
}

TEST_F(LayerTest, ShowingTheStaticShapesTwiceAddsOnlyTheNewOnes) {
    layer_->AddStaticCircle(Math::Point2D(100.0f, 50.0f), 32.0f, 1, 8);
    layer_->AddStaticLineSegment(Math::Point2D(-512.0f, -384.0f), Math::Point2D(512.0f, -384.0f), 1, 7);
    layer_->SetCollisionDataColor(Math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    layer_->SetVisibleCollisionData(true);
    // The second call finds no shape without a display, so it adds nothing, and one circle display
    // and one segment display remain.
    layer_->SetVisibleCollisionData(true);
    ASSERT_EQ(layer_->GetCircleDisplays().size(), 1u);
    ASSERT_EQ(layer_->GetSegmentDisplays().size(), 1u);
    const Brackwell::Circle* const circle = layer_->GetCircleDisplays()[0].Get();
    EXPECT_FLOAT_EQ(circle->GetRadius(), 32.0f);
    EXPECT_EQ(circle->GetPosition(), Math::Point2D(100.0f, 50.0f));
    // Each display takes the collision-data colour set before it was shown.
    EXPECT_EQ(circle->GetModulationColor(), Math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(layer_->GetSegmentDisplays()[0]->GetEnd(), Math::Point2D(512.0f, -384.0f));
    layer_->AddStaticCircle(Math::Point2D(0.0f, 0.0f), 4.0f, 1, 9);
    // A shape added after showing needs another call. Only the new circle gets a display, and all
    // three displays sit in the pending additions until the next frame applies them.
    layer_->SetVisibleCollisionData(true);
    EXPECT_EQ(layer_->GetCircleDisplays().size(), 2u);
    EXPECT_EQ(layer_->GetPendingAdditionsCount(), 3u);
    harness_.RunFrames(1);
    EXPECT_EQ(layer_->GetGameObjectsCount(), 3u);
    // Hidden: every display destroyed; shown again: all rebuilt.
    layer_->SetVisibleCollisionData(false);
    EXPECT_TRUE(layer_->GetCircleDisplays().empty());
    // After one more frame the destroyed displays are gone from the layer's object list as well.
    harness_.RunFrames(1);
    EXPECT_EQ(layer_->GetGameObjectsCount(), 0u);
    layer_->SetVisibleCollisionData(true);
    EXPECT_EQ(layer_->GetCircleDisplays().size(), 2u);
    EXPECT_EQ(layer_->GetSegmentDisplays().size(), 1u);
}

TEST_F(LayerTest, AddingResetsTheMotionOnlyOfAnObjectOfItsOwnCollisionLayer) {
    Brackwell::Level* const level = harness_.GetGame().GetCurrentLevel();
    // Added to the running level, this layer gets a collision id of its own, so the two objects
    // below sit in different collision layers.
    Brackwell::Layer* const second = new Brackwell::Layer(1.0f);
    level->AddLayer(second);
    ASSERT_NE(second->GetCollisionId(), layer_->GetCollisionId());
    // A bystander in slot 1 of this layer's collision layer, moved since its last frame.
    Core::Pointer<Brackwell::GameObject> bystander = new Brackwell::GameObject;
    bystander->AddCollision(new Collision2D::DynamicObject, layer_->GetCollisionId());
    bystander->SetPositionXY(30.0f, 0.0f);
    Collision2D::DynamicObject* const bystanderShape = bystander->GetCollisionObject();
    ASSERT_NE(bystanderShape, nullptr);
    // An object in slot 1 of the other collision layer, added to this layer.
    Core::Pointer<Brackwell::GameObject> stranger = new Brackwell::GameObject;
    stranger->AddCollision(new Collision2D::DynamicObject, second->GetCollisionId());
    stranger->SetPositionXY(50.0f, 0.0f);
    layer_->AddGameObject(stranger.Get());
    // Adding the stranger leaves the bystander alone, even though both share slot number 1 in
    // their different collision layers: its old position is still the origin, not (30, 0).
    EXPECT_EQ(bystanderShape->oldPosition, Math::Point2D(0.0f, 0.0f));
    // Its own object is reset.
    layer_->AddGameObject(bystander.Get());
    // Adding an object of this layer's own collision layer sets its old position to its current
    // one, so it does not start with a motion from (0, 0) to (30, 0).
    EXPECT_EQ(bystanderShape->oldPosition, Math::Point2D(30.0f, 0.0f));
}

TEST(LevelTest, LayersAreListedAsOftenAsAddedAndViewportsOnce) {
    FrameworkHarness harness;
    harness.Start(0);
    Core::Pointer<Brackwell::Level> level = new Brackwell::Level;
    Core::Pointer<Brackwell::Layer> layer = new Brackwell::Layer(0.0f);
    layer->SetName("hud");
    level->AddLayer(layer.Get());
    // The same layer added twice is listed twice, and its index is 1, the position of its last
    // addition.
    level->AddLayer(layer.Get());
    EXPECT_EQ(level->GetLayersCount(), 2u);
    EXPECT_EQ(layer->GetIndex(), 1);
    EXPECT_EQ(level->FindLayer("hud"), layer.Get());
    // Index 2 is past the end of a two-entry list and gives null.
    EXPECT_EQ(level->GetLayer(2), nullptr);
    Core::Pointer<Brackwell::Viewport> viewport = new Brackwell::Viewport(0, 0, 1280, 720);
    viewport->SetName("main");
    level->AddViewport(viewport.Get());
    level->AddViewport(viewport.Get());
    level->AddViewport(nullptr);
    // Unlike layers, the repeated viewport and the null viewport are both ignored, leaving one
    // entry.
    EXPECT_EQ(level->GetViewportsCount(), 1u);
    EXPECT_EQ(level->FindViewport("main"), viewport.Get());
    EXPECT_EQ(level->FindViewport("other"), nullptr);
    // Seeded with a null entry to show that the lookup clears its output before searching.
    std::vector<Brackwell::GameObject*> found = {nullptr};
    level->GetGameObjectsByName("nobody", found);
    EXPECT_TRUE(found.empty());
    // Cleanup ends the level and empties its layer list. The call at the end runs it again on an
    // already ended, empty level.
    level->Cleanup();
    EXPECT_TRUE(level->IsEnded());
    EXPECT_EQ(level->GetLayersCount(), 0u);
    level->Cleanup();
}

} // namespace

namespace {

TEST_F(LayerTest, ALevelAndItsLayersSurviveSaveAndLoad) {
    Brackwell::Level* const level = harness_.GetGame().GetCurrentLevel();
    level->SetName("level_3");
    level->SetClearBackBuffer(true);
    level->SetClearColor(Math::Color(0.1f, 0.2f, 0.3f, 1.0f));
    layer_->SetName("play");
    layer_->SetZOrder(-2.0f);
    layer_->SetScale(2.0f, 0.5f);
    layer_->SetRotation(15.0f);
    layer_->SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100);
    layer_->SetCollisionDataColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    layer_->SetVisibleLayerPartition(true);
    // This object is applied by the frame below, so it is a live object when the level is saved.
    layer_->AddGameObject(new Brackwell::GameObject);
    harness_.RunFrames(1);
    Brackwell::GameObject* const named = new Brackwell::GameObject;
    named->SetName("chest");
    layer_->AddGameObject(named); // still pending when saved
    Core::MemoryFile file;
    file.WriteObject(level);
    // Kept as saved, so the full load and every cut load below read the same bytes.
    const Core::ByteBuffer saved = file.GetBuffer();

    Core::MemoryFile reader(saved.GetData(), static_cast<int>(saved.GetSize()));
    const Core::Pointer<Brackwell::Level> loaded = dynamic_cast<Brackwell::Level*>(reader.ReadObject());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(loaded->GetName(), Core::String("level_3"));
    EXPECT_TRUE(loaded->GetClearBackBuffer());
    EXPECT_EQ(loaded->GetClearColor(), Math::Color(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_EQ(loaded->GetLayersCount(), 1u);
    const Brackwell::Layer* const layer = loaded->GetLayer(0);
    EXPECT_EQ(layer->GetName(), Core::String("play"));
    EXPECT_FLOAT_EQ(layer->GetZOrder(), -2.0f);
    EXPECT_FLOAT_EQ(layer->GetScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(layer->GetRotation(), 15.0f);
    // The collision id comes back from the record, so the loaded layer names the same collision
    // layer as the running one.
    EXPECT_EQ(layer->GetCollisionId(), layer_->GetCollisionId());
    EXPECT_EQ(layer->GetPartitionCellSize(), 100);
    EXPECT_EQ(layer->GetCollisionDataColor(), Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(layer->GetVisibleLayerPartition());
    EXPECT_EQ(layer->GetGameObjectsCount(), 1u);
    EXPECT_EQ(layer->GetPendingAdditionsCount(), 1u);
    EXPECT_NE(layer->FindGameObject("chest"), nullptr);
    // Live and pending objects come back on their separate lists, the pending chest can still be
    // found by name, and the layer node has one child, matching the one live object.
    EXPECT_EQ(layer->GetNode()->GetChildCount(), 1);
    std::vector<Brackwell::GameObject*> objects;
    layer->GetGameObjects(objects);
    ASSERT_EQ(objects.size(), 1u);
    // The loaded object points back to the loaded layer, not to layer_.
    EXPECT_EQ(objects[0]->GetLayer(), layer);
    loaded->Cleanup();

    // Every shorter stream is refused without a crash or a leak.
    for (unsigned size = 0; size < saved.GetSize(); size += 3) {
        // Cuts the stream at 0, 3, 6 and so on bytes, always short of its full size. Every cut
        // read must report failure, except the zero-length one. A level that is still returned is
        // cleaned up so its layers are released.
        Core::MemoryFile cut(saved.GetData(), static_cast<int>(size));
        const Core::Pointer<Core::Object> partial = cut.ReadObject();
        EXPECT_TRUE(cut.Failed() || size == 0) << size;
        if (auto* const cutLevel = dynamic_cast<Brackwell::Level*>(partial.Get())) cutLevel->Cleanup();
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out and not taken back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Bytes = std::vector<unsigned char>;

void AppendU32(Bytes& out, std::uint32_t value) {
    // Writes the low byte first, so 258 becomes the bytes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A present object reference: presence byte, class name, id.
void AppendReference(Bytes& out, const char* className, std::uint32_t id) {
    const std::string name(className);
    out.push_back(1);
    // The class name is prefixed with a four-byte length and written without a terminator.
    AppendU32(out, static_cast<std::uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    AppendU32(out, id);
}

// A stream of one object whose record names the object itself, after `fields`, where another
// class is expected, and then ends. The read fails; before the wrong-class object was kept by the
// object itself, so it held itself and survived the failed read.
Bytes NamedAgainInItsOwnRecord(const char* className, const Bytes& fields) {
    Bytes out;
    AppendReference(out, className, 1);
    out.insert(out.end(), fields.begin(), fields.end());
    // Both references carry id 1, so this second one names the very object whose record is being
    // read.
    AppendReference(out, className, 1);
    return out;
}

// A layer's record up to its pending additions, which list one object.
Bytes LayerFieldsUpToOnePendingAddition() {
    Bytes out;
    AppendU32(out, 0);                             // name
    for (int i = 0; i < 4; ++i) AppendU32(out, 0); // depth, scale x and y, rotation
    AppendU32(out, 0);                             // index
    out.push_back(0);                              // ended
    out.push_back(0);                              // collision layer id
    AppendU32(out, 0);                             // names
    AppendU32(out, 0);                             // live objects
    // A count of one makes the reader expect one object reference next, which
    // NamedAgainInItsOwnRecord supplies as the layer itself.
    AppendU32(out, 1);                             // pending additions
    return out;
}

// A failed read leaves nothing alive: loading the same stream again and again does not grow the
// heap (every engine object is a heap block of its own in the sanitizer builds). The layer stream
// used to keep the layer, its node and its debug-display effect alive at every load.
TEST(ObjectsOfTheWrongClass, AreReleasedWhenTheStreamLetsGoOfThem) {
#if defined(__SANITIZE_ADDRESS__)
    // When the pool is in use, freed blocks go back to the pool instead of the sanitizer, so the
    // byte count could not show a release.
    if (!Core::MemoryPool::kBypass) GTEST_SKIP() << "the pool keeps released blocks";
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(1);
    struct Case { const char* what; Bytes bytes; };
    const Case cases[] = {
        {"layer in its own pending additions",
         NamedAgainInItsOwnRecord("Brackwell::Layer", LayerFieldsUpToOnePendingAddition())},
        {"level among its own layers", NamedAgainInItsOwnRecord("Brackwell::Level", {1, 0, 0, 0})},
        {"viewport as its own camera", NamedAgainInItsOwnRecord("Brackwell::Viewport", {0, 0, 0, 0})},
    };
    // Each load reads a fresh MemoryFile over the same bytes and must return null with the failure
    // flag set.
    for (const Case& c : cases) {
        const auto load = [&c]() {
            Core::MemoryFile in(c.bytes.data(), static_cast<int>(c.bytes.size()));
            EXPECT_EQ(in.ReadObject(), nullptr) << c.what;
            EXPECT_TRUE(in.Failed()) << c.what;
        };
        // What the first loads may set up for good (class records, caches, a container grown).
        load();
        load();
        // Taken after the two warm-up loads, so any growth measured below comes from the eight
        // repeated loads alone.
        const std::size_t before = __sanitizer_get_current_allocated_bytes();
        for (int i = 0; i < 8; ++i) load();
        // Eight loads that each kept even one small object would be past this.
        EXPECT_LE(__sanitizer_get_current_allocated_bytes(), before + 256) << c.what;
    }
#else
    GTEST_SKIP() << "needs the sanitizer's allocation count";
#endif
}

} // namespace
