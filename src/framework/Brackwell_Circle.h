#pragma once
// A game object drawn as a circle outline (segments 5 degrees apart) around its position, in its
// modulation colour and opacity. The framework uses it to show static collision circles.

#include "Brackwell_GameObject.h"
#include "Engine_Circle.h"

namespace Brackwell {

class Circle : public GameObject {
public:
    static constexpr int kStepDegrees = 5;

    explicit Circle(float radius);
    // No node; only Load may follow.
    Circle();
    // The GameObject copy, a clone of the source's circle node and the radius.
    Circle(const Circle& other);
    ~Circle() override;

    static Core::Object* Create();

    Circle* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Circle"; }
    int GetSize() const override { return static_cast<int>(sizeof(Circle)); }
    void ApplyColor(float dt) override;

    // Regenerates the outline for the new radius.
    void SetRadius(float r);
    float GetRadius() const { return radius; }
    Engine::Circle* GetCircleNode() const { return circle.Get(); }

private:
    void AttachNode(float r);

    Core::Pointer<Engine::Circle> circle;
    float radius = 0.0f;
};

} // namespace Brackwell
