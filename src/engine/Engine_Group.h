#pragma once
// A node that owns child nodes, in insertion order. Its update resets its own world box from
// its local box, updates the children (which merge their boxes into it), then merges itself into
// its parent; its traversal draws itself and then each child's subtree.

#include "Engine_Node.h"

#include <vector>

namespace Engine {

class Group : public Node {
public:
    Group() = default;
    // The node part, then a clone of every child (a deep copy), each clone's parent the copy.
    Group(const Group& other);
    // Children still pointing here are told they have no parent any more.
    ~Group() override;

    static Core::Object* Create();

    Group* Clone() override;
    // The node part, a uint32 child count, then each child as an object reference.
    void Save(Core::File* file) override;
    // Each child read is adopted (its parent becomes this group) when it is a node that nothing
    // but the stream holds yet and whose subtree does not hold this group; anything else is skipped, so a
    // corrupt stream cannot build a cycle or a shared child.
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    int GetType() const override { return TypeGroup; }
    bool IsLeaf() const override { return false; }
    void SetSceneGraph(SceneGraph* sceneGraph) override;
    // Depth first, pre-order: this group, then each child's subtree; the first match wins.
    void FindByName(Core::Pointer<Node>& out, const Core::String& name) override;
    void Notify() override;
    void Update(float dt) override;
    void Draw(const Math::Frustum* frustum) override;
    void RenderSelf() override {}
    void RenderTree() override;
    void SetVisibleRecursive(bool visible) override;
    void SetShowBoundsRecursive(bool show) override;
    bool Contains(const Node* node) const override;

    // A null child is ignored. The child's parent becomes this group, it is appended, then its
    // OnAttach runs. Nothing checks whether it already sits in a group.
    void AddChild(Core::Pointer<Node> child);
    // Erases the first entry that is child; the child's parent is cleared when it is this group.
    // An absent child changes nothing.
    void RemoveChild(const Core::Pointer<Node>& child);
    // OnDetach on every child in order, then drops them all, clearing the parents that are this
    // group.
    void RemoveAllChildren();
    void UpdateChildren(float dt);

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // The index is not tested.
    Node* GetChild(int index) const { return children_[static_cast<std::size_t>(index)].Get(); }

protected:
    // Steps shared by the groups' updates once the world matrix is known: reset the own box,
    // update the children, merge into the parent when asked.
    void UpdateBoxAndChildren(float dt);

private:
    void ReleaseChild(Node* child);

    std::vector<Core::Pointer<Node>> children_;
};

} // namespace Engine
