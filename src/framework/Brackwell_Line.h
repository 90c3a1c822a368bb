#pragma once
// A game object drawn as one line segment in its modulation colour and opacity. The framework
// uses it to show static collision segments.

#include "Brackwell_GameObject.h"
#include "Engine_Lines.h"

namespace Brackwell {

class Line : public GameObject {
public:
    // A segment from start to end in the object's local plane.
    Line(const Math::Point2D& start, const Math::Point2D& end);
    // No node; only Load may follow.
    Line();
    // The GameObject copy and a clone of the source's line node.
    Line(const Line& other);
    ~Line() override;

    static Core::Object* Create();

    Line* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Line"; }
    int GetSize() const override { return static_cast<int>(sizeof(Line)); }
    void ApplyColor(float dt) override;

    void SetStart(const Math::Point2D& p);
    void SetEnd(const Math::Point2D& p);
    // (0, 0) for a line without a node.
    Math::Point2D GetStart() const;
    Math::Point2D GetEnd() const;
    Engine::Lines* GetLineNode() const { return lines.Get(); }

private:
    void AttachNode(const Math::Point2D& start, const Math::Point2D& end);

    Core::Pointer<Engine::Lines> lines;
};

} // namespace Brackwell
