#include "Engine_Group.h"

#include "Core_File.h"

#include <cstdint>

namespace Engine {

CORE_REGISTER_CLASS("Engine::Group", &Group::Create);

Group::Group(const Group& other) : Node(other) {
    children_.reserve(other.children_.size());
    for (const Core::Pointer<Node>& child : other.children_) {
        const Core::Pointer<Node> clone(child->Clone());
        clone->parent = this;
        children_.push_back(clone);
    }
}

Group::~Group() {
    for (const Core::Pointer<Node>& child : children_) ReleaseChild(child.Get());
}

Core::Object* Group::Create() { return CORE_NEW Group; }

Group* Group::Clone() { return CORE_NEW Group(*this); }

void Group::Save(Core::File* file) {
    Node::Save(file);
    file->WriteValue(static_cast<std::uint32_t>(children_.size()));
    for (const Core::Pointer<Node>& child : children_) file->WriteObject(child.Get());
}

void Group::Load(Core::File* file) {
    Node::Load(file);
    std::uint32_t count = 0;
    if (!file->ReadValue(count)) return;
    // Each child costs at least one byte, so a count beyond what is left is corrupt: stop at the
    // end of the data instead of looping on it.
    for (std::uint32_t i = 0; i < count && !file->Failed(); ++i) {
        Core::Object* const object = file->ReadObject();
        Node* const child = dynamic_cast<Node*>(object);
        // A child something already holds, or one whose subtree holds this group, would make the
        // tree shared or cyclic: a well-formed stream never names one.
        if (child == nullptr || !file->IsHeldOnlyByStream(child) || child->Contains(this)) continue;
        child->parent = this;
        children_.emplace_back(child);
    }
}

const char* Group::GetClassName() const { return "Engine::Group"; }

int Group::GetSize() const { return static_cast<int>(sizeof(Group)); }

void Group::SetSceneGraph(SceneGraph* sceneGraph) {
    for (const Core::Pointer<Node>& child : children_) child->SetSceneGraph(sceneGraph);
}

void Group::FindByName(Core::Pointer<Node>& out, const Core::String& name) {
    Node::FindByName(out, name);
    for (std::size_t i = 0; i < children_.size() && !out; ++i) children_[i]->FindByName(out, name);
}

void Group::Notify() {
    for (const Core::Pointer<Node>& child : children_) child->Notify();
}

void Group::Update(float dt) {
    RunCallbackAndControllers(dt);
    worldMatrix = ParentWorldMatrix();
    UpdateBoxAndChildren(dt);
}

void Group::UpdateBoxAndChildren(float dt) {
    // The own box is reset before the children grow it back, so it encloses this frame's boxes.
    boundingVolume.Transform(worldMatrix);
    UpdateChildren(dt);
    MergeIntoParent();
}

void Group::Draw(const Math::Frustum*) { RenderTree(); }

void Group::RenderTree() {
    RenderSelf();
    for (const Core::Pointer<Node>& child : children_) child->RenderTree();
}

void Group::SetVisibleRecursive(bool visible) {
    Node::SetVisibleRecursive(visible);
    for (const Core::Pointer<Node>& child : children_) child->SetVisibleRecursive(visible);
}

void Group::SetShowBoundsRecursive(bool show) {
    Node::SetShowBoundsRecursive(show);
    for (const Core::Pointer<Node>& child : children_) child->SetShowBoundsRecursive(show);
}

bool Group::Contains(const Node* node) const {
    if (node == this) return true;
    for (const Core::Pointer<Node>& child : children_) {
        if (child->Contains(node)) return true;
    }
    return false;
}

void Group::AddChild(Core::Pointer<Node> child) {
    if (!child) return;
    child->parent = this;
    children_.push_back(child);
    child->OnAttach();
}

void Group::RemoveChild(const Core::Pointer<Node>& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (*it != child) continue;
        // Kept alive until its parent pointer is cleared: the entry may hold the last reference.
        const Core::Pointer<Node> removed = *it;
        children_.erase(it);
        ReleaseChild(removed.Get());
        return;
    }
}

void Group::RemoveAllChildren() {
    for (const Core::Pointer<Node>& child : children_) child->OnDetach();
    std::vector<Core::Pointer<Node>> removed;
    removed.swap(children_);
    for (const Core::Pointer<Node>& child : removed) ReleaseChild(child.Get());
}

void Group::UpdateChildren(float dt) {
    for (const Core::Pointer<Node>& child : children_) child->Update(dt);
}

void Group::ReleaseChild(Node* child) {
    // A node removed here must not keep a pointer to a group that can die before it; a node that
    // another group adopted since keeps that group.
    if (child->parent == this) child->parent = nullptr;
}

} // namespace Engine
