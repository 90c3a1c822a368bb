/*
 * Checks the scene-graph node types under the fixture's root scene_: world matrices flowing down
 * and bounding boxes merging up in UpdateAll, the order of callbacks and controllers, pre-order
 * name lookup, visibility flags, parent bookkeeping as children come and go, deep cloning, and
 * world matrices computed on request. The stream tests write through one MemoryFile and read
 * through a second one wrapped around the written bytes, sometimes cut short. They also check what
 * a tree loads back with, the exact byte layout, and how corrupt input is handled. The callback
 * log is a global, so it must be set before any update that runs LogCallback.
 */
#include "Core_File.h"
#include "EngineTestScene.h"
#include "Engine_Camera.h"
#include "Engine_Group.h"
#include "Engine_Node.h"
#include "Engine_TransformationGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Group;
using Engine::Node;
using Engine::TransformationGroup;

// Absolute tolerance for box corners, which pass through float matrix products before they are
// compared.
constexpr float kTolerance = 0.0005f;

// The returned pointer holds the only reference until a group adopts the node.
Core::Pointer<Node> NamedNode(const char* name) {
    const Core::Pointer<Node> node(new Node);
    node->SetName(name);
    return node;
}

Core::Pointer<Group> NamedGroup(const char* name) {
    const Core::Pointer<Group> group(new Group);
    group->SetName(name);
    return group;
}

// Logs every update into a shared list and keeps the node it drives.
class LoggingController : public Engine::Controller {
public:
    // The log is borrowed, not owned, so the vector must outlive this controller and every clone
    // of it.
    explicit LoggingController(std::vector<std::string>* log) : log_(log) {}
    // A clone writes to the same log, which lets the clone test see the copied controller run.
    Core::Object* Clone() override { return new LoggingController(log_); }
    void SetTarget(Node* node) override { target = node; }
    // Logs dt in whole milliseconds, truncated: 0.25 gives "controller 250" and 0.5 gives
    // "controller 500".
    void Update(float dt) override { log_->push_back("controller " + std::to_string(static_cast<int>(dt * 1000))); }
    // Records whatever SetTarget passes in, so the clone test can see which node a copied
    // controller drives.
    Node* target = nullptr;

private:
    std::vector<std::string>* log_;
};

// A plain function callback carries no state, so its log is reached through this global, which is
// null outside the callback test.
std::vector<std::string>* s_callbackLog = nullptr;
// Dereferences s_callbackLog, so it must only run on nodes updated while the global points at a
// live vector.
void LogCallback(Core::Pointer<Node> node, float) { s_callbackLog->push_back("callback " + std::string(node->GetName().c_str())); }

class NodeTest : public EngineTest::SceneTest {};

// moved translates by 10 in x. With the default box of half-size 5, its own box runs from x = 5 to
// 15, and merging the leaf's -5..40 box widens that to -5..40.
TEST_F(NodeTest, UpdateCarriesWorldMatricesDownAndMergesBoxesUp) {
    const Core::Pointer<TransformationGroup> moved(new TransformationGroup);
    // The translation lands in m[12], m[13] and m[14] for x, y and z, which is what the checks
    // below read.
    moved->SetLocalMatrix(Math::Matrix4x4::Translation(10, 0, 0));
    const Core::Pointer<Group> inner(new Group);
    const Core::Pointer<Node> leaf(new Node);
    // UpdateAll does not rebuild this box from the leaf's transform, because the merged box below
    // reaches x = 40 and not 40 + 10.
    leaf->boundingVolume.worldBox.corners[0] = Math::Vector3D(40, 5, 5); // a box stretched to x = 40
    const Core::Pointer<Node> unmerged(new Node);
    unmerged->mergeIntoParent = false;
    // If this box were merged, corners[6].y would drop to about -105 instead of the -5 expected
    // below.
    unmerged->boundingVolume.Transform(Math::Matrix4x4::Translation(0, -100, 0));
    scene_->AddChild(moved);
    moved->AddChild(inner);
    inner->AddChild(leaf);
    moved->AddChild(unmerged);

    scene_->UpdateAll(0.016f);

    // UpdateAll also makes the graph it runs on the current one.
    EXPECT_EQ(Engine::SceneGraph::GetCurrent(), scene_.Get());
    EXPECT_FLOAT_EQ(moved->worldMatrix.m[12], 10.0f);
    EXPECT_FLOAT_EQ(inner->worldMatrix.m[12], 10.0f);
    EXPECT_FLOAT_EQ(leaf->worldMatrix.m[12], 10.0f);
    // The group's box moved with it and grew around the leaf; the unmerged node's box did not count.
    const Math::BoundingBox& box = moved->boundingVolume.worldBox;
    EXPECT_NEAR(box.corners[0].x, 40.0f, kTolerance);
    // corners[6] is the minimum corner. Its -5 comes from the leaf's untouched box, not from
    // moved's own box, which starts at x = 5.
    EXPECT_NEAR(box.corners[6].x, -5.0f, kTolerance);
    EXPECT_NEAR(box.corners[6].y, -5.0f, kTolerance);
    // The root encloses the subtree of this frame.
    EXPECT_NEAR(scene_->boundingVolume.worldBox.corners[0].x, 40.0f, kTolerance);

    // A childless group keeps its transformed local box.
    const Core::Pointer<TransformationGroup> lonely(new TransformationGroup);
    // The default box spans -5..5 in y, so shifting it by 3 gives a range from -2 to 8.
    lonely->SetLocalMatrix(Math::Matrix4x4::Translation(0, 3, 0));
    scene_->AddChild(lonely);
    scene_->UpdateAll(0.016f);
    EXPECT_NEAR(lonely->boundingVolume.worldBox.corners[0].y, 8.0f, kTolerance);
    EXPECT_NEAR(lonely->boundingVolume.worldBox.corners[6].y, -2.0f, kTolerance);
}

TEST_F(NodeTest, UpdateRunsTheCallbackThenTheControllersBeforeTheChildren) {
    std::vector<std::string> log;
    s_callbackLog = &log;
    const Core::Pointer<Group> group = NamedGroup("group");
    const Core::Pointer<Node> leaf = NamedNode("leaf");
    group->updateCallback = &LogCallback;
    leaf->updateCallback = &LogCallback;
    group->AddController(new LoggingController(&log));
    scene_->AddChild(group);
    group->AddChild(leaf);
    // Clearing here means the check sees only what UpdateAll logs.
    log.clear();

    scene_->UpdateAll(0.25f);
    // The group's callback runs first, then its controller (0.25 s gives 250), then the child's
    // callback. The leaf has no controller.
    EXPECT_EQ(log, (std::vector<std::string>{"callback group", "controller 250", "callback leaf"}));
    // Reset so nothing written later can reach the vector, which dies at the end of the test.
    s_callbackLog = nullptr;
}

// The first "dup" is two levels deep under a, and the second is a's later sibling. A pre-order,
// depth-first walk reaches the nested one first, where a level-by-level walk would not.
TEST_F(NodeTest, FindByNameAnswersTheFirstMatchInPreOrder) {
    // root: a( b, dup(first) ), dup(second), c
    const Core::Pointer<Group> a = NamedGroup("a");
    const Core::Pointer<Node> b = NamedNode("b");
    const Core::Pointer<Node> firstDup = NamedNode("dup");
    const Core::Pointer<Group> secondDup = NamedGroup("dup");
    const Core::Pointer<Node> c = NamedNode("c");
    scene_->AddChild(a);
    a->AddChild(b);
    a->AddChild(firstDup);
    scene_->AddChild(secondDup);
    secondDup->AddChild(c);

    // "C" misses because names match case-sensitively. The empty name answers scene_ because the
    // root itself is checked before any child.
    const struct {
        const char* name;
        Node* expected;
    } cases[] = {{"a", a.Get()}, {"b", b.Get()}, {"dup", firstDup.Get()}, {"c", c.Get()}, {"C", nullptr}, {"", scene_.Get()},
                 {"missing", nullptr}};
    for (const auto& c2 : cases) {
        // Starting from a fresh non-null node proves that a miss writes null rather than leaving
        // the pointer alone.
        Core::Pointer<Node> found(new Node); // overwritten by every answer, null included
        scene_->FindByName(found, c2.name);
        EXPECT_EQ(found.Get(), c2.expected) << c2.name;
    }
}

// The second argument of each setter chooses between this node alone (false) and the whole subtree
// (true).
TEST_F(NodeTest, VisibilityIsSetOnTheNodeOrOnTheWholeSubtree) {
    const Core::Pointer<Group> group(new Group);
    const Core::Pointer<Node> leaf(new Node);
    group->AddChild(leaf);
    group->SetVisible(false, false);
    EXPECT_FALSE(group->IsVisible());
    EXPECT_TRUE(leaf->IsVisible());
    group->SetVisible(false, true);
    EXPECT_FALSE(leaf->IsVisible());
    group->SetShowBounds(true, true);
    EXPECT_TRUE(leaf->IsShowingBounds());
    group->SetShowBounds(false, false);
    EXPECT_FALSE(group->IsShowingBounds());
    EXPECT_TRUE(leaf->IsShowingBounds());
}

// Counts the attach and detach hooks the groups call on it.
class DetachCounter : public Node {
public:
    void OnAttach() override { ++attaches; }
    void OnDetach() override { ++detaches; }
    int attaches = 0;
    int detaches = 0;
};

TEST_F(NodeTest, RemovedChildrenForgetAGroupThatCanDie) {
    const Core::Pointer<DetachCounter> kept(new DetachCounter);
    const Core::Pointer<Node> moved(new Node);
    const Core::Pointer<Node> orphan(new Node);
    Core::Pointer<Group> first(new Group);
    const Core::Pointer<Group> second(new Group);
    first->AddChild(kept);
    first->AddChild(moved);
    first->AddChild(orphan);
    // A null child is ignored: the count stays at 3 and no entry is added.
    first->AddChild(nullptr);
    EXPECT_EQ(first->GetChildCount(), 3);
    EXPECT_EQ(kept->attaches, 1);

    // RemoveChild clears the removed child's parent pointer.
    first->RemoveChild(kept);
    EXPECT_EQ(kept->parent, nullptr);
    EXPECT_EQ(first->GetChildCount(), 2);
    first->RemoveChild(kept); // absent: nothing changes
    EXPECT_EQ(first->GetChildCount(), 2);

    // Re-adding sets the parent anew; a node adopted elsewhere keeps its new group.
    second->AddChild(kept);
    EXPECT_EQ(kept->parent, second.Get());
    second->AddChild(moved);
    // first no longer holds moved, so removing it there must not clear the parent that second set.
    first->RemoveChild(moved);
    EXPECT_EQ(moved->parent, second.Get());

    // The group dies while its last child lives on: the child's update must not reach it.
    first = nullptr;
    EXPECT_EQ(orphan->parent, nullptr);
    // The update climbs no further than the cleared parent pointer.
    orphan->Update(0.016f);

    second->RemoveAllChildren();
    // kept has now left two groups, one through RemoveChild and one through RemoveAllChildren, and
    // has counted one detach.
    EXPECT_EQ(kept->detaches, 1);
    EXPECT_EQ(kept->parent, nullptr);
    EXPECT_EQ(second->GetChildCount(), 0);
}

TEST_F(NodeTest, CloneIsADeepCopyThatOutlivesItsSource) {
    std::vector<std::string> log;
    Core::Pointer<TransformationGroup> source(new TransformationGroup);
    source->SetName("source");
    source->SetLocalMatrix(Math::Matrix4x4::Translation(1, 2, 3));
    source->hudObject = true;
    // The attachment is copied, not shared, as the check further down shows.
    source->SetAttachment(new Node);
    const Core::Pointer<Group> child = NamedGroup("child");
    child->AddChild(NamedNode("grandchild"));
    source->AddChild(child);
    source->AddController(new LoggingController(&log));
    scene_->AddChild(source);

    const Core::Pointer<TransformationGroup> clone(source->Clone());
    // Clone hands back a fresh object with no extra reference, so the wrapping pointer becomes its
    // only holder.
    EXPECT_EQ(clone->GetReferenceCount(), 1);
    EXPECT_EQ(clone->GetName(), "source");
    EXPECT_TRUE(clone->hudObject);
    EXPECT_FLOAT_EQ(clone->GetLocalMatrix().m[13], 2.0f);
    // The bounds effect and the debug mesh are per node, so the clone gets its own of each.
    EXPECT_NE(clone->GetBoundsEffect(), source->GetBoundsEffect());
    EXPECT_NE(clone->boundingVolume.GetDebugMesh(), source->boundingVolume.GetDebugMesh());
    ASSERT_NE(clone->GetAttachment(), nullptr);
    EXPECT_NE(clone->GetAttachment(), source->GetAttachment());
    ASSERT_EQ(clone->GetControllerCount(), 1);
    EXPECT_NE(clone->GetController(0), source->GetController(0));
    // The copied controller is retargeted at the clone, not left on the source.
    EXPECT_EQ(static_cast<LoggingController*>(clone->GetController(0))->target, clone.Get());
    // In no child list, so without a parent.
    EXPECT_EQ(clone->parent, nullptr);

    ASSERT_EQ(clone->GetChildCount(), 1);
    Node* const childCopy = clone->GetChild(0);
    EXPECT_NE(childCopy, child.Get());
    // Copied children point at their new parents at every level.
    EXPECT_EQ(childCopy->parent, clone.Get());
    ASSERT_EQ(static_cast<Group*>(childCopy)->GetChildCount(), 1);
    EXPECT_EQ(static_cast<Group*>(childCopy)->GetChild(0)->parent, childCopy);
    EXPECT_EQ(static_cast<Group*>(childCopy)->GetChild(0)->GetName(), "grandchild");

    // The source and its parent die; the clone, updated under a new root, reaches neither.
    scene_->RemoveAllChildren();
    source = nullptr;
    log.clear();
    const Core::Pointer<Engine::SceneGraph> other(new Engine::SceneGraph(renderer_.Get()));
    other->AddChild(clone);
    other->UpdateAll(0.5f);
    // Only the clone's controller runs, once, at 0.5 s. The source's controller died with the
    // source.
    EXPECT_EQ(log, std::vector<std::string>{"controller 500"});
    // The clone's local z translation of 3 reaches its copied child through the new root.
    EXPECT_FLOAT_EQ(childCopy->worldMatrix.m[14], 3.0f);
}

TEST_F(NodeTest, TransformationGroupWorldMatrixIsComputedOnRequest) {
    const Core::Pointer<TransformationGroup> outer(new TransformationGroup);
    const Core::Pointer<TransformationGroup> inner(new TransformationGroup);
    outer->SetLocalMatrix(Math::Matrix4x4::Translation(5, 0, 0));
    inner->SetLocalMatrix(Math::Matrix4x4::Translation(0, 7, 0));

    Math::Matrix4x4 world;
    inner->GetWorldMatrix(world);
    // With no parent, the world matrix is the local matrix alone.
    EXPECT_FLOAT_EQ(world.m[13], 7.0f); // without a parent: the local matrix

    outer->AddChild(inner);
    // The parent's stored worldMatrix is read as is. It is not recomputed from outer's own local
    // translation of 5, which is why x comes out as 100.
    outer->worldMatrix = Math::Matrix4x4::Translation(100, 0, 0); // as of the last update
    inner->GetWorldMatrix(world);
    EXPECT_FLOAT_EQ(world.m[12], 100.0f);
    EXPECT_FLOAT_EQ(world.m[13], 7.0f);

    // An identity local matrix under the root gives the children the root's matrix.
    const Core::Pointer<TransformationGroup> plain(new TransformationGroup);
    const Core::Pointer<Node> leaf(new Node);
    scene_->AddChild(plain);
    plain->AddChild(leaf);
    // Pre-set to a wrong value, so the exact comparison below proves the update overwrote it.
    leaf->worldMatrix = Math::Matrix4x4::Translation(9, 9, 9);
    scene_->UpdateAll(0.0f);
    // Compared bit for bit, so an identity local matrix passes the root's matrix through
    // unchanged.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(leaf->worldMatrix.m[i], scene_->worldMatrix.m[i]);
}

// Saving and loading through an object stream.
class NodeStreamTest : public NodeTest {
protected:
    // Reads the first size bytes of what was written. A size below the full length simulates a
    // truncated stream.
    static Core::MemoryFile Reader(const Core::MemoryFile& written, int size) {
        return Core::MemoryFile(written.GetBuffer().GetData(), size);
    }
};

TEST_F(NodeStreamTest, ASavedTreeLoadsBackWithItsChildren) {
    const Core::Pointer<TransformationGroup> tree(new TransformationGroup);
    tree->SetName("tree");
    tree->SetLocalMatrix(Math::Matrix4x4::Translation(3, 4, 5));
    // The world matrix is saved as well, since the loaded tree's worldMatrix is checked further
    // down.
    tree->worldMatrix = Math::Matrix4x4::Translation(3, 4, 5);
    const Core::Pointer<Node> hud = NamedNode("hud");
    hud->hudObject = true;
    hud->mergeIntoParent = false;
    hud->SetVisible(false, false);
    hud->SetShowBounds(true, false);
    const Core::Pointer<Group> inner = NamedGroup("inner");
    const Core::Pointer<Engine::Camera> camera(new Engine::Camera(45.0f, 1.0f, 100.0f));
    camera->SetName("camera");
    scene_->AddChild(tree);
    tree->AddChild(hud);
    tree->AddChild(inner);
    inner->AddChild(camera);

    Core::MemoryFile out;
    out.WriteObject(tree.Get());
    // A sentinel value after the tree proves the reader consumed exactly the tree's bytes and no
    // more.
    out.WriteValue(std::uint32_t{0xC0FFEEu}); // the stream must end exactly where the tree did

    Core::MemoryFile in = Reader(out, static_cast<int>(out.GetBuffer().GetSize()));
    // dynamic_cast yields null if the stream produced another type, and the ASSERT below catches
    // that.
    const Core::Pointer<TransformationGroup> loaded(dynamic_cast<TransformationGroup*>(in.ReadObject()));
    std::uint32_t sentinel = 0;
    ASSERT_TRUE(in.ReadValue(sentinel));
    EXPECT_EQ(sentinel, 0xC0FFEEu);
    EXPECT_FALSE(in.Failed());

    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded.Get(), tree.Get());
    // The live root writes nothing and adopts nothing: the reader attaches the loaded tree.
    EXPECT_EQ(loaded->parent, nullptr);
    EXPECT_EQ(loaded->GetName(), "tree");
    EXPECT_FLOAT_EQ(loaded->GetLocalMatrix().m[14], 5.0f);
    EXPECT_FLOAT_EQ(loaded->worldMatrix.m[13], 4.0f);
    ASSERT_EQ(loaded->GetChildCount(), 2);
    Node* const hudCopy = loaded->GetChild(0);
    EXPECT_EQ(hudCopy->GetName(), "hud");
    EXPECT_EQ(hudCopy->parent, loaded.Get());
    EXPECT_TRUE(hudCopy->hudObject);
    EXPECT_FALSE(hudCopy->mergeIntoParent);
    EXPECT_FALSE(hudCopy->IsVisible());
    EXPECT_TRUE(hudCopy->IsShowingBounds());
    // Nodes that come from a stream report themselves as stored.
    EXPECT_TRUE(hudCopy->IsStored());
    // The camera saves as a plain node.
    Group* const innerCopy = dynamic_cast<Group*>(loaded->GetChild(1));
    ASSERT_NE(innerCopy, nullptr);
    ASSERT_EQ(innerCopy->GetChildCount(), 1);
    // The Camera was written with Node's class name, so it loads back as a plain node that keeps
    // its name.
    EXPECT_STREQ(innerCopy->GetChild(0)->GetClassName(), "Engine::Node");
    EXPECT_EQ(innerCopy->GetChild(0)->GetName(), "camera");
    EXPECT_EQ(innerCopy->GetChild(0)->parent, innerCopy);
    // Bounds are rebuilt at construction, not loaded.
    EXPECT_NEAR(hudCopy->boundingVolume.worldBox.corners[0].x, 5.0f, kTolerance);
    scene_->AddChild(loaded);
    EXPECT_EQ(loaded->parent, scene_.Get());
}

// A child saved on its own brings its parent's record (and so its siblings) along. The parent
// holds the child, never the reverse: the loaded parent lives while the stream or a reader holds
// it, and when it goes the child's pointer to it is cleared.
TEST_F(NodeStreamTest, ASavedChildLoadsUnderItsParentWhichLivesWhileSomethingHoldsIt) {
    const Core::Pointer<Group> group = NamedGroup("group");
    group->AddChild(NamedNode("sibling"));
    const Core::Pointer<Node> child = NamedNode("child");
    group->AddChild(child);
    Core::MemoryFile out;
    // Only the child is written, but its parent reference pulls in the parent's record.
    out.WriteObject(child.Get());

    Core::Pointer<Group> keptParent;
    Core::Pointer<Node> kept;
    Core::Pointer<Node> alone;
    {
        Core::MemoryFile in = Reader(out, static_cast<int>(out.GetBuffer().GetSize()));
        kept = dynamic_cast<Node*>(in.ReadObject());
        ASSERT_TRUE(kept);
        EXPECT_FALSE(in.Failed());
        ASSERT_NE(kept->parent, nullptr);
        // This reference is what keeps the loaded parent alive once the reader goes.
        keptParent = dynamic_cast<Group*>(kept->parent);
        ASSERT_TRUE(keptParent);
        EXPECT_EQ(keptParent->GetName(), "group");
        ASSERT_EQ(keptParent->GetChildCount(), 2);
        EXPECT_EQ(keptParent->GetChild(0)->GetName(), "sibling");
        EXPECT_EQ(keptParent->GetChild(0)->parent, keptParent.Get());
        EXPECT_EQ(keptParent->GetChild(1), kept.Get());

        // A second read of the same bytes builds a separate parent and sibling.
        Core::MemoryFile again = Reader(out, static_cast<int>(out.GetBuffer().GetSize()));
        alone = dynamic_cast<Node*>(again.ReadObject());
        ASSERT_TRUE(alone);
        EXPECT_NE(alone->parent, nullptr);
    }
    // Only the reader that took the parent keeps it; the other child is left without one
    // (and its parent and sibling are freed, which the leak check sees).
    EXPECT_EQ(kept->parent, keptParent.Get());
    // When again went out of scope, nothing else held the second parent. It was freed and alone's
    // parent pointer was cleared.
    EXPECT_EQ(alone->parent, nullptr);
    // The freed parent's child list no longer holds alone, so alone is its own only holder.
    EXPECT_EQ(alone->GetReferenceCount(), 1);
    scene_->AddChild(keptParent);
    scene_->AddChild(alone);
    // Updating both roots shows that neither child reaches a freed parent.
    scene_->UpdateAll(0.016f);
}

TEST_F(NodeStreamTest, APlainNodeWritesItsFieldsInOrder) {
    const Core::Pointer<Node> node = NamedNode("ab");
    node->hudObject = true;
    Core::MemoryFile out;
    // Save writes only the node's fields, with no presence byte or class header.
    node->Save(&out);
    const Core::ByteBuffer& bytes = out.GetBuffer();
    // 64-byte matrix, a null parent reference, five flags, then the name (length and bytes).
    ASSERT_EQ(bytes.GetSize(), 64u + 1u + 5u + 4u + 2u);
    const std::vector<char> tail(bytes.GetData() + 64, bytes.GetData() + bytes.GetSize());
    // After the matrix come a 0 for the null parent and the five flag bytes 1, 1, 0, 1, 1. Then
    // the name length 2 follows as four little-endian bytes, then the two name characters.
    EXPECT_EQ(tail, (std::vector<char>{0, 1, 1, 0, 1, 1, 2, 0, 0, 0, 'a', 'b'}));
}

TEST_F(NodeStreamTest, TheSceneGraphIsNeverWrittenAndReadsBackAsTheCurrentRoot) {
    EXPECT_STREQ(scene_->GetClassName(), "Engine::SceneGraph");
    Core::MemoryFile out;
    out.WriteObject(scene_.Get());
    // Presence byte, the class name, the stream id: no data follows.
    EXPECT_EQ(out.GetBuffer().GetSize(), 1u + 4u + 18u + 4u);
    Core::MemoryFile in = Reader(out, static_cast<int>(out.GetBuffer().GetSize()));
    // Reading hands back the current root itself rather than building a new graph.
    EXPECT_EQ(in.ReadObject(), scene_.Get());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(NodeStreamTest, CorruptStreamsLoadWhatTheyCanAndNeverBuildACycle) {
    const Core::Pointer<TransformationGroup> tree(new TransformationGroup);
    const Core::Pointer<Group> inner = NamedGroup("inner");
    tree->AddChild(inner);
    inner->AddChild(NamedNode("leaf"));
    Core::MemoryFile out;
    out.WriteObject(tree.Get());

    // Every truncation of a good stream.
    const int size = static_cast<int>(out.GetBuffer().GetSize());
    // Every cut from 0 to size - 1 must either mark the stream failed or load nothing. No partial
    // tree counts as success.
    for (int cut = 0; cut < size; ++cut) {
        Core::MemoryFile in = Reader(out, cut);
        // The pointer frees whatever part of a tree was built.
        const Core::Pointer<Core::Object> loaded(in.ReadObject());
        EXPECT_TRUE(in.Failed() || !loaded) << cut;
    }

    // A group naming itself as its own child.
    const Core::Pointer<Group> loop = NamedGroup("loop");
    // The group adds itself, so its written child list names its own record.
    loop->AddChild(loop);
    Core::MemoryFile cyclic;
    cyclic.WriteObject(loop.Get());
    // Breaking the self-reference lets loop be freed at the end of the test.
    loop->RemoveAllChildren();
    Core::MemoryFile in = Reader(cyclic, static_cast<int>(cyclic.GetBuffer().GetSize()));
    const Core::Pointer<Group> loaded(dynamic_cast<Group*>(in.ReadObject()));
    ASSERT_TRUE(loaded);
    // The loaded group refuses to adopt itself, so it comes back with no children.
    EXPECT_EQ(loaded->GetChildCount(), 0);
    scene_->AddChild(loaded);
    // An update finishes, which would not happen on a cyclic tree.
    scene_->UpdateAll(0.016f);

    // A child count far beyond the data stops at its end.
    Core::MemoryFile huge;
    // Writes Node's fields of a temporary group, then a child count of 0xFFFFFFFF with no child
    // records after it.
    Group().Node::Save(&huge);
    huge.WriteValue(std::uint32_t{0xFFFFFFFFu});
    Core::MemoryFile hugeIn = Reader(huge, static_cast<int>(huge.GetBuffer().GetSize()));
    Group target;
    // Load stops at the end of the data, marks the stream failed and adds no child.
    target.Load(&hugeIn);
    EXPECT_TRUE(hugeIn.Failed());
    EXPECT_EQ(target.GetChildCount(), 0);
}

} // namespace
