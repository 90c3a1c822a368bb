/*
 * Keeps a string, font and effect for each text node and turns them into geometry on each draw.
 * RenderSelf checks visibility, string, font and noCull, and BuildAndSubmit rebuilds the mesh from
 * scratch, culls its pixel box against the view unless the node is a HUD object, and queues one
 * render item. Save and Load stream the same fields in the same order. Load stages every value in
 * locals, applies them only when the stream is intact, and rebuilds the effect from the loaded
 * noCull.
 */
#include "Engine_Text.h"

#include "Core_File.h"
#include "Engine_RenderItem.h"
#include "Engine_ResourcePath.h"
#include "Internal_Drawable.h"
#include "Renderer_BuiltInEffects.h"

#include <cfloat>
#include <cmath>

namespace Engine {

CORE_REGISTER_CLASS("Engine::Text", &Text::Create);

Text::Text(const Core::String& text, bool noCull_)
    : noCull(noCull_), text_(text), mesh_(CORE_NEW Mesh), effect_(MakeEffect(noCull_)) {
    // This initial subset is replaced on every draw, so its size only matters before the first
    // BuildAndSubmit.
    mesh_->AddSubset(TransparentRun(static_cast<int>(text_.size()) * kVerticesPerCharacter));
    mesh_->AddEffect(effect_);
}

Text::Text(const Text& other)
    : Node(other),
      color(other.color),
      opacity(other.opacity),
      noCull(other.noCull),
      auxPoint(other.auxPoint),
      auxInt1(other.auxInt1),
      auxInt2(other.auxInt2),
      auxFloat(other.auxFloat),
      auxInt3(other.auxInt3),
      text_(other.text_),
      mesh_(other.mesh_->Clone()),
      font_(other.font_),
      effect_(other.effect_) {}

Text::~Text() = default;

Core::Object* Text::Create() { return CORE_NEW Text(Core::String(), false); }

Text* Text::Clone() { return CORE_NEW Text(*this); }

Core::Pointer<Renderer::Effect> Text::MakeEffect(bool noCull_) {
    return noCull_ ? Renderer::CreateTexturedNoCullEffect() : Renderer::CreateTexturedEffect();
}

void Text::Save(Core::File* file) {
    Node::Save(file);
    *file << text_;
    *file << (font_ ? font_->GetPath() : Core::String());
    *file << color;
    file->WriteValue(opacity);
    file->WriteValue(auxPoint.x);
    file->WriteValue(auxPoint.y);
    file->WriteValue(static_cast<std::uint8_t>(noCull));
    file->WriteValue(auxInt1);
    file->WriteValue(auxInt2);
    file->WriteValue(auxFloat);
    file->WriteValue(auxInt3);
}

void Text::Load(Core::File* file) {
    Node::Load(file);
    Core::String text;
    Core::String fontPath;
    Math::Color readColor = color;
    float readOpacity = 0.0f;
    Math::Point2D point;
    std::uint8_t readNoCull = 0;
    std::int32_t ints[2] = {0, 0};
    float readAuxFloat = 0.0f;
    std::int32_t readAuxInt3 = 0;
    *file >> text;
    *file >> fontPath;
    *file >> readColor;
    file->ReadValue(readOpacity);
    file->ReadValue(point.x);
    file->ReadValue(point.y);
    file->ReadValue(readNoCull);
    for (std::int32_t& value : ints) file->ReadValue(value);
    file->ReadValue(readAuxFloat);
    file->ReadValue(readAuxInt3);
    if (file->Failed()) return;

    text_ = text;
    Core::String path;
    if (fontPath.empty() || ResolveStreamResourceName(fontPath, path)) {
        // Not through the font cache: a loaded text owns its font.
        font_ = CORE_NEW BitmapFont(path);
    } else {
        font_ = nullptr;
    }
    color = readColor;
    opacity = readOpacity;
    auxPoint = point;
    noCull = readNoCull != 0;
    auxInt1 = ints[0];
    auxInt2 = ints[1];
    auxFloat = readAuxFloat;
    auxInt3 = readAuxInt3;
    // The effect is rebuilt because noCull may have changed.
    effect_ = MakeEffect(noCull);
}

const char* Text::GetClassName() const { return "Engine::Text"; }

int Text::GetSize() const { return static_cast<int>(sizeof(Text)); }

void Text::RenderSelf() {
    if (IsVisible() && !text_.empty() && !noCull && font_) BuildAndSubmit();
}

void Text::BuildAndSubmit() {
    const float cell = static_cast<float>(font_->GetCellSize());
    const int vertices = static_cast<int>(text_.size()) * kVerticesPerCharacter;
    // Clearing and re-adding the subset keeps its vertex count at six per byte of the string. The
    // whitespace branches rely on this by appending empty vertices.
    mesh_->Clear();
    mesh_->AddSubset(TransparentRun(vertices));
    effect_->SetTexture(1, font_->GetTexture());
    mesh_->ReservePositions(vertices);
    mesh_->ReserveTexCoords(vertices);

    Glyph space;
    font_->GetGlyph(' ', space);
    const float spaceAdvance = static_cast<float>(space.advance);
    // The line height is truncated to whole pixels, so a height of 18.7 steps down 18.
    const float lineHeight = static_cast<float>(static_cast<int>(font_->GetLineHeight()));
    float x = 0.0f; // pixels
    float y = 0.0f;
    // The maxima start at the smallest positive float, not the most negative one.
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = FLT_MIN;
    float maxY = FLT_MIN;
    // Whitespace and carriage returns still fill their six slots with zero vertices, so each
    // character's quad stays at a fixed vertex offset.
    const auto appendEmpty = [this]() {
        for (int i = 0; i < kVerticesPerCharacter; ++i) {
            mesh_->AddPosition(Math::Vector3D(0.0f, 0.0f, 0.0f));
            mesh_->AddTexCoord(Math::Point2D(0.0f, 0.0f));
        }
    };
    for (const char ch : text_) {
        switch (ch) {
        case '\n':
            y -= lineHeight;
            x = 0.0f;
            appendEmpty();
            continue;
        case ' ':
            x += spaceAdvance;
            appendEmpty();
            continue;
        case '\t':
            x += 4.0f * spaceAdvance;
            appendEmpty();
            continue;
        case '\r':
            appendEmpty();
            continue;
        default:
            break;
        }
        // Bytes above 127 arrive negative and draw as a space.
        const int character = static_cast<signed char>(ch);
        Glyph glyph;
        font_->GetGlyph(character, glyph);
        float coords[8] = {};
        font_->GetGlyphTexCoords(character, coords);
        // A glyph that starts a line is shifted by its exact offset, later ones by it rounded up.
        float offset = glyph.xOffset;
        // Overall, each glyph moves the cursor by its advance while the pen sits spacing ahead.
        // With spacing 2 and advance 10, the first glyph is drawn at 0 and leaves x at 8; the
        // second is drawn at 10 and leaves x at 18. Leading spaces make x nonzero, so a glyph
        // after them takes this branch.
        if (x != 0.0f) {
            offset = std::ceil(glyph.xOffset);
            x += static_cast<float>(glyph.spacing);
        }
        const float penX = x;
        x += static_cast<float>(glyph.advance);
        if (x != 0.0f) x -= static_cast<float>(glyph.spacing);

        // The quad is always one font cell square, whatever the glyph's own width.
        const float left = penX - offset;
        const float right = left + cell;
        const float top = y + cell;
        minX = std::fmin(minX, left);
        maxX = std::fmax(maxX, right);
        minY = std::fmin(minY, y);
        maxY = std::fmax(maxY, top);
        const Math::Vector3D q0(left, y, 0.0f);
        const Math::Vector3D q1(right, y, 0.0f);
        const Math::Vector3D q2(right, top, 0.0f);
        const Math::Vector3D q3(left, top, 0.0f);
        const Math::Point2D t0(coords[0], coords[1]);
        const Math::Point2D t1(coords[2], coords[3]);
        const Math::Point2D t2(coords[4], coords[5]);
        const Math::Point2D t3(coords[6], coords[7]);
        // Two triangles, q0-q1-q2 and q2-q3-q0, matching the six texture coordinates below.
        for (const Math::Vector3D& corner : {q0, q1, q2, q2, q3, q0}) mesh_->AddPosition(corner);
        for (const Math::Point2D& coord : {t0, t1, t2, t2, t3, t0}) mesh_->AddTexCoord(coord);
    }

    const Math::Matrix4x4 placement = ParentWorldMatrix();
    if (!hudObject) {
        Math::BoundingBox box;
        // The box spans z from -1 to 0 around the flat text and is placed by the parent's matrix,
        // the same one the item is drawn with.
        SetBoxCorners(box, minX, maxX, minY, maxY, -1.0f, 0.0f);
        // When culled, the rebuilt mesh is kept but nothing is queued.
        if (IsPlacedBoxOutsideView(box, placement)) return;
    }
    RenderItem item;
    item.effect = effect_;
    item.mesh = mesh_;
    item.worldMatrix = placement;
    item.color = Math::Color(color.r, color.g, color.b, opacity);
    item.primitive = Renderer::PrimitiveTriangles;
    item.subset = 0;
    item.overlay = hudObject;
    SubmitToRenderQueue(item);
}

} // namespace Engine
