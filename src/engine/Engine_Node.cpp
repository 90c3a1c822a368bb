#include "Engine_Node.h"

#include "Core_File.h"
#include "Engine_RenderItem.h"
#include "Engine_RenderQueue.h"

#include <cstdint>

namespace Engine {

CORE_REGISTER_CLASS("Engine::Node", &Node::Create);

Node::Node() = default;

Node::Node(const Node& other)
    : Core::Object(other),
      worldMatrix(other.worldMatrix),
      boundingVolume(other.boundingVolume),
      hudObject(other.hudObject),
      mergeIntoParent(other.mergeIntoParent),
      updateCallback(other.updateCallback),
      storedFlag_(other.storedFlag_),
      showBounds_(other.showBounds_),
      visible_(other.visible_),
      name_(other.name_) {
    // The copy is in no child list: a parent pointer copied from the source could outlive the
    // group it names, so the copy starts without one.
    for (const Core::Pointer<Controller>& controller : other.controllers_) {
        // A kind that does not clone itself gives a plain object, which cannot drive the copy.
        Core::Object* const copied = controller->Clone();
        Controller* const cloned = dynamic_cast<Controller*>(copied);
        if (cloned == nullptr) {
            delete copied;
            continue;
        }
        const Core::Pointer<Controller> clone(cloned);
        bool present = false;
        for (const Core::Pointer<Controller>& held : controllers_) present = present || held == clone;
        if (present) continue;
        controllers_.push_back(clone);
        clone->SetTarget(this);
    }
    if (other.attachment_) attachment_ = other.attachment_->Clone();
}

Node::~Node() {
    for (const Core::Pointer<Controller>& controller : controllers_) controller->SetTarget(nullptr);
}

Core::Object* Node::Create() { return CORE_NEW Node; }

Node* Node::Clone() { return CORE_NEW Node(*this); }

void Node::Save(Core::File* file) {
    *file << worldMatrix;
    file->WriteObject(parent);
    // The bounding volume has no saved form.
    const std::uint8_t flags[5] = {storedFlag_, mergeIntoParent, showBounds_, visible_, hudObject};
    file->Write(flags, static_cast<int>(sizeof(flags)));
    *file << name_;
}

void Node::Load(Core::File* file) {
    *file >> worldMatrix;
    // The parent is read for its record, which adopts this node when it lists it; the node does
    // not take a parent from its own record. A parent that does not hold the node could go away
    // first and leave the pointer dangling, and a child never owns its parent: a loaded parent
    // lives while something holds it (the stream while it is open, then whoever took it).
    file->ReadObject();
    std::uint8_t flags[5] = {storedFlag_, mergeIntoParent, showBounds_, visible_, hudObject};
    if (file->Read(flags, static_cast<int>(sizeof(flags)))) {
        storedFlag_ = flags[0] != 0;
        mergeIntoParent = flags[1] != 0;
        showBounds_ = flags[2] != 0;
        visible_ = flags[3] != 0;
        hudObject = flags[4] != 0;
    }
    *file >> name_;
}

const char* Node::GetClassName() const { return "Engine::Node"; }

int Node::GetSize() const { return static_cast<int>(sizeof(Node)); }

void Node::SetSceneGraph(SceneGraph*) {}

void Node::GetWorldMatrix(Math::Matrix4x4& out) const { out = worldMatrix; }

void Node::FindByName(Core::Pointer<Node>& out, const Core::String& name) {
    out = name_ == name ? this : nullptr;
}

void Node::Notify() {}

void Node::Update(float dt) {
    RunCallbackAndControllers(dt);
    worldMatrix = ParentWorldMatrix();
    MergeIntoParent();
}

void Node::Draw(const Math::Frustum*) {}

void Node::RenderSelf() {
    if (showBounds_) boundingVolume.UpdateDebugMesh();
}

void Node::RenderTree() {}

void Node::OnAttach() {}

void Node::OnDetach() {}

void Node::SetVisibleRecursive(bool visible) { visible_ = visible; }

void Node::SetShowBoundsRecursive(bool show) { showBounds_ = show; }

void Node::UpdateControllers(float dt) {
    for (const Core::Pointer<Controller>& controller : controllers_) controller->Update(dt);
}

void Node::SetVisible(bool visible, bool recursive) {
    if (recursive) {
        SetVisibleRecursive(visible);
    } else {
        visible_ = visible;
    }
}

void Node::SetShowBounds(bool show, bool recursive) {
    if (recursive) {
        SetShowBoundsRecursive(show);
    } else {
        showBounds_ = show;
    }
}

void Node::AddController(Core::Pointer<Controller> controller) {
    if (!controller) return;
    controller->SetTarget(this);
    controllers_.push_back(std::move(controller));
}

void Node::RunCallbackAndControllers(float dt) {
    RunUpdateCallback(dt);
    UpdateControllers(dt);
}

void Node::RunUpdateCallback(float dt) {
    // The default callback is skipped: it would only take and drop a reference per node per frame.
    if (updateCallback != nullptr && updateCallback != &IgnoreUpdate) updateCallback(Core::Pointer<Node>(this), dt);
}

Math::Matrix4x4 Node::ParentWorldMatrix() const {
    return parent != nullptr ? parent->worldMatrix : Math::Matrix4x4();
}

void Node::MergeIntoParent() {
    if (mergeIntoParent && parent != nullptr) parent->boundingVolume.MergeInto(boundingVolume);
}

void Node::SubmitBounds(const Core::Pointer<Renderer::Effect>& effect) {
    RenderQueue* const queue = RenderQueue::GetInstance();
    if (queue == nullptr) return;
    boundingVolume.UpdateDebugMesh();
    // The outline's vertices are already in world space: the item keeps an identity placement.
    RenderItem item;
    item.effect = effect;
    item.mesh = boundingVolume.GetDebugMesh();
    item.subset = 0;
    item.primitive = Renderer::PrimitiveTriangles;
    queue->Submit(item);
}

void Node::IgnoreUpdate(Core::Pointer<Node>, float) {}

} // namespace Engine
