#pragma once
// The scene-graph leaf that draws a string with a bitmap font: every draw lays the string out
// again from the parent's origin along +x, lines going down, into one mesh of a quad per
// character (six vertices each, empty for the characters that only move the pen) and submits
// that mesh as one render item.

#include "Core_String.h"
#include "Engine_BitmapFont.h"
#include "Engine_Mesh.h"
#include "Engine_Node.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Renderer_Effect.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Text : public Node {
public:
    static constexpr int kVerticesPerCharacter = 6;

    // No font; the no-cull textured effect when noCull is set, the textured one otherwise.
    Text(const Core::String& text, bool noCull);
    // The node part, the string, a clone of the mesh, the font and effect shared, colour,
    // opacity, noCull and the auxiliary values except auxPoints.
    Text(const Text& other);
    ~Text() override;

    // An empty string, culled.
    static Core::Object* Create();

    Text* Clone() override;
    // The node part, the string, the font's path, colour, opacity, auxPoint, noCull and the
    // auxiliary numbers.
    void Save(Core::File* file) override;
    // A new font from the path read (an empty path gives the default font; one that resolves
    // to no allowed file leaves the text without font, drawing nothing), and the effect that
    // noCull asks for. A stream that fails before the end changes nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    // Only the update callback; dt in seconds.
    void Update(float dt) override { RunUpdateCallback(dt); }
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    // BuildAndSubmit when the node is visible, has a string and a font, and noCull is clear.
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    void SetText(const Core::String& text) { text_ = text; }
    const Core::String& GetText() const { return text_; }
    void SetFont(Core::Pointer<BitmapFont> font) { font_ = std::move(font); }
    Core::Pointer<BitmapFont> GetFont() const { return font_; }
    const Core::Pointer<Mesh>& GetMesh() const { return mesh_; }
    const Core::Pointer<Renderer::Effect>& GetEffect() const { return effect_; }

    // Lays the string out into the mesh and submits it, unless it lies outside the current
    // scene graph's frustum (HUD texts never do). Needs a font.
    void BuildAndSubmit();

    // Written by the framework every frame; the colour's own alpha does not reach the draw.
    Math::Color color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float opacity = 1.0f;
    // Set: the node never draws itself.
    bool noCull = false;
    // Values the framework keeps with the text; layout and drawing ignore them. auxPoints is
    // neither saved nor copied.
    Math::Point2D auxPoint = Math::Point2D(0.0f, 0.0f);
    std::vector<Math::Point2D> auxPoints;
    std::int32_t auxInt1 = 0;
    std::int32_t auxInt2 = 0;
    float auxFloat = 1.0f;
    std::int32_t auxInt3 = 0;

private:
    static Core::Pointer<Renderer::Effect> MakeEffect(bool noCull);

    Core::String text_;
    Core::Pointer<Mesh> mesh_;
    Core::Pointer<BitmapFont> font_;
    Core::Pointer<Renderer::Effect> effect_;
};

} // namespace Engine
