#pragma once
// The scene-graph node every drawable derives from: a world placement, a box, flags, a name and
// controllers. Once per frame the scene graph updates its tree from the top down (world matrices,
// boxes) and then traverses it, each drawable submitting render items to the render queue; the
// traversal itself tests neither visibility nor the frustum.
//
// A node is owned by the group that holds it; `parent` is a plain back pointer to that group,
// cleared when the group removes the node or goes away.

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_BoundingVolume.h"
#include "Engine_Controller.h"
#include "Math_Frustum.h"
#include "Math_Matrix4x4.h"
#include "Renderer_Effect.h"

#include <vector>

namespace Engine {

class SceneGraph;

class Node : public Core::Object {
public:
    enum Type { TypeNode = 0, TypeCamera = 1, TypeGroup = 3, TypeTransformationGroup = 4, TypeSceneGraph = 5 };
    // Called at the start of every update with the node and dt in seconds.
    using UpdateCallback = void (*)(Core::Pointer<Node> node, float dt);

    Node();
    // Copies the placement, flags, callback and name; clones the controllers (each told its new
    // target), the bounds' debug mesh and the attachment. The copy has no parent: it sits in no
    // child list.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    // Detaches every controller first.
    ~Node() override;

    static Core::Object* Create();

    Node* Clone() override;
    // World matrix, the parent as an object reference, five flag bytes (stored, merge into
    // parent, show bounds, visible, HUD), then the name. Load reads the parent's record but
    // keeps `parent` as it is: only the group that adopts the node (its own Load, AddChild)
    // sets it.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    virtual int GetType() const { return TypeNode; }
    virtual bool IsLeaf() const { return true; }
    // Tells the node which scene graph it now belongs to; groups pass it on.
    virtual void SetSceneGraph(SceneGraph* sceneGraph);
    virtual void GetWorldMatrix(Math::Matrix4x4& out) const;
    // This node when its name equals name (case-sensitive), else null.
    virtual void FindByName(Core::Pointer<Node>& out, const Core::String& name);
    // An argument-less notification; groups and the scene graph pass it on.
    virtual void Notify();
    // Callback, controllers, the parent's world matrix, then the world box merged into the
    // parent's. dt in seconds.
    virtual void Update(float dt);
    // Entry of the draw traversal; the frustum is not passed on.
    virtual void Draw(const Math::Frustum* frustum);
    // The node's own drawing; a plain node only refreshes its bounds mesh when bounds are shown.
    virtual void RenderSelf();
    // This node and its subtree.
    virtual void RenderTree();
    virtual void OnAttach();
    virtual void OnDetach();
    virtual void SetVisibleRecursive(bool visible);
    virtual void SetShowBoundsRecursive(bool show);
    virtual void UpdateControllers(float dt);

    void SetVisible(bool visible, bool recursive);
    bool IsVisible() const { return visible_; }
    void SetShowBounds(bool show, bool recursive);
    bool IsShowingBounds() const { return showBounds_; }
    bool IsStored() const { return storedFlag_; }
    Core::String GetName() const { return name_; }
    void SetName(const Core::String& name) { name_ = name; }

    // Appends the controller and makes this node its target.
    void AddController(Core::Pointer<Controller> controller);
    int GetControllerCount() const { return static_cast<int>(controllers_.size()); }
    Controller* GetController(int index) const { return controllers_[static_cast<std::size_t>(index)].Get(); }
    void SetAttachment(Core::Pointer<Core::Object> attachment) { attachment_ = std::move(attachment); }
    Core::Object* GetAttachment() const { return attachment_.Get(); }

    // Whether node is this node or lies in its subtree.
    virtual bool Contains(const Node* node) const { return node == this; }

    Math::Matrix4x4 worldMatrix;
    Node* parent = nullptr;
    BoundingVolume boundingVolume;
    // Drawables copy it into their items' overlay flag and skip the frustum test.
    bool hudObject = false;
    // After each update the world box is merged into the parent's.
    bool mergeIntoParent = true;
    UpdateCallback updateCallback = &IgnoreUpdate;

protected:
    // Steps 1 and 2 of every update: the callback, then the controllers.
    void RunCallbackAndControllers(float dt);
    // Step 1 alone, for the drawables whose update runs no controllers.
    void RunUpdateCallback(float dt);
    // The parent's world matrix, or identity without a parent.
    Math::Matrix4x4 ParentWorldMatrix() const;
    // Merges the world box into the parent's when asked to and a parent exists.
    void MergeIntoParent();
    // Draws the world box with effect as one item of the current render queue (for groups and
    // cameras whose bounds are shown).
    void SubmitBounds(const Core::Pointer<Renderer::Effect>& effect);

private:
    static void IgnoreUpdate(Core::Pointer<Node> node, float dt);

    bool storedFlag_ = true;
    bool showBounds_ = false;
    bool visible_ = true;
    Core::Pointer<Core::Object> attachment_;
    Core::String name_;
    std::vector<Core::Pointer<Controller>> controllers_;
};

} // namespace Engine
