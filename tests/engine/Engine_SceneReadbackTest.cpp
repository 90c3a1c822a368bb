// The scene graph drawing real pixels: an OpenGL renderer on a hidden window, read back after
// each frame. Skipped where there is no display.

#include "EngineTestRenderer.h"
#include "Engine_Camera.h"
#include "Engine_RenderQueue.h"
#include "Engine_SceneGraph.h"
#include "Engine_TextRenderContext.h"
#include "Engine_TransformationGroup.h"
#include "Engine_Viewport.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "Renderer_AdapterInformation.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_GraphicsDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Engine::RenderItem;

// Integer channels let read-back bytes compare exactly and print as numbers.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Lets gtest print colours as (r, g, b) when a check fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

// The fixture renders real pixels through the SDL graphics driver into a kWidth x kHeight window
// and reads them back. Texture files live in a temporary folder named by process id.
class SceneReadbackTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        // The adapter is made before the renderer is created and released after it in TearDown.
        adapter_ = Renderer::Adapter::CreateInstanceWithDriver(std::make_unique<EngineTest::FixedDisplayDriver>());
        Renderer::DisplaySettings settings(kWidth, kHeight);
        settings.window = window_.get();
        renderer_ = Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
        scene_ = new Engine::SceneGraph(renderer_.Get());
        folder_ = std::filesystem::temp_directory_path() / ("brk_scene_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        // Objects are released in reverse order of creation: scene, renderer, adapter, then
        // window.
        scene_ = nullptr;
        renderer_ = nullptr;
        adapter_ = nullptr;
        window_.reset();
        // The error_code overload keeps a failed folder removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A 2 x 2 image of one opaque colour in the engine's raw format, loaded through the cache.
    Core::Pointer<Renderer::ITexture> SolidTexture(const char* name, const Rgb& c) {
        const std::string path = (folder_ / name).string();
        std::ofstream file(path, std::ios::binary);
        // The header is written as four native 32-bit integers. It is followed by four pixels of
        // four bytes each, with alpha always 255.
        const std::int32_t header[4] = {0, 2, 2, 8};
        file.write(reinterpret_cast<const char*>(header), sizeof(header));
        for (int i = 0; i < 4; ++i) {
            const unsigned char pixel[4] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                            static_cast<unsigned char>(c.b), 255};
            file.write(reinterpret_cast<const char*>(pixel), 4);
        }
        // The file is closed before LoadTexture so that its bytes are on disk when it is read.
        file.close();
        // Textures are loaded by path, so loading the same path twice yields one texture, as the
        // background test checks.
        return Renderer::LoadTexture(path.c_str(), false);
    }

    Rgb Pixel(int x, int y) {
        // The frame is read once, on the first call, and reused. Every Pixel call in a test
        // therefore sees the frame as it was at that first read.
        if (pixels_.empty()) {
            pixels_.resize(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
            EXPECT_TRUE(renderer_->ReadPixels(pixels_));
        }
        // Rows are padded to a multiple of 4 bytes: (256 * 3 + 3) & ~3 = 768, while a width of 10
        // would give (30 + 3) & ~3 = 32.
        const std::size_t row = (static_cast<std::size_t>(kWidth) * 3u + 3u) & ~std::size_t{3};
        const unsigned char* const p = &pixels_[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) * 3u];
        // Each pixel is three bytes, red, green, blue, with no alpha.
        return {p[0], p[1], p[2]};
    }

    // A camera 200 units in front of the origin, looking down -z.
    Core::Pointer<Engine::Camera> AddCamera() {
        const Core::Pointer<Engine::TransformationGroup> holder(new Engine::TransformationGroup);
        holder->SetLocalMatrix(Math::Matrix4x4::Translation(0, 0, 200));
        const Core::Pointer<Engine::Camera> camera(new Engine::Camera(45.0f, 1.0f, 1000.0f));
        scene_->AddChild(holder);
        holder->AddChild(camera);
        // UpdateAll places the camera by its holder before any Render uses it.
        scene_->UpdateAll(0.016f);
        return camera;
    }

    // A white-textured quad of the given size, tinted, centred at (x, y, z).
    static RenderItem Quad(const Core::Pointer<Renderer::ITexture>& white, float x, float y, float z, float size,
                           const Rgb& c) {
        RenderItem item;
        item.useQuad = true;
        item.subset = 0;
        item.texture = white;
        item.color = Math::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        // Scaling is applied before translation, so a unit quad grows about its own centre and
        // then moves. For example, size 40 at x = -50 covers x = -70 to -30.
        item.worldMatrix = Math::Matrix4x4::Translation(x, y, z) * Math::Matrix4x4::Scaling(size, size, 1.0f);
        return item;
    }

    std::unique_ptr<PAL::Window> window_;
    Core::Pointer<Renderer::Adapter> adapter_;
    Core::Pointer<Renderer::IRenderer> renderer_;
    Core::Pointer<Engine::SceneGraph> scene_;
    std::filesystem::path folder_;
    std::vector<unsigned char> pixels_;
};

// Submits quads from a node's traversal, as the drawables do.
class SubmittingNode : public Engine::Node {
public:
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderTree() override { RenderSelf(); }
    void RenderSelf() override {
        // Items are copied into each Submit, so the node's list stays as built and can be
        // submitted again.
        for (RenderItem item : items) Engine::RenderQueue::GetInstance()->Submit(item);
    }
    std::vector<RenderItem> items;
};

TEST_F(SceneReadbackTest, QuadsDrawBackToFrontAndOverlayQuadsAtOnePixelPerUnit) {
    const Core::Pointer<Engine::Camera> camera = AddCamera();
    const Core::Pointer<Renderer::ITexture> white = SolidTexture("white.raw", kWhite);
    const Core::Pointer<SubmittingNode> node(new SubmittingNode);
    // The nearer green quad is submitted first: only the depth sort puts it over the red one.
    node->items.push_back(Quad(white, -50, 0, 10, 40, kGreen));
    node->items.push_back(Quad(white, -70, 0, 0, 40, kRed));
    // 100 units wide on the HUD, 60 pixels right of the centre.
    RenderItem hud = Quad(white, 60, 0, 0, 100, kBlue);
    hud.overlay = true;
    node->items.push_back(hud);
    scene_->AddChild(node);

    scene_->passIndex = 0;
    scene_->passCount = 1;
    scene_->Render(camera, new Engine::Viewport(0, 0, kWidth, kHeight, 0));

    // One world unit at z = 0 is 192 / (400 tan 22.5) = 1.159 pixels here; the centre is (128, 96).
    EXPECT_EQ(Pixel(128 - 96, 96), kRed);   // x = -83: red only
    EXPECT_EQ(Pixel(128 - 70, 96), kGreen); // x = -60: both, green on top
    EXPECT_EQ(Pixel(128 - 40, 96), kGreen); // x = -35: green only
    // Column 118 is x = -10 / 1.159, about -8.6 units, right of green's edge at -30, so it shows
    // the cleared black.
    EXPECT_EQ(Pixel(128 - 10, 96), kBlack);
    // The overlay quad spans columns 138 to 237 and rows 46 to 145.
    EXPECT_EQ(Pixel(139, 96), kBlue);
    EXPECT_EQ(Pixel(236, 96), kBlue);
    // Each edge check samples one pixel inside and one pixel just outside the span.
    EXPECT_EQ(Pixel(136, 96), kBlack);
    EXPECT_EQ(Pixel(239, 96), kBlack);
    EXPECT_EQ(Pixel(188, 47), kBlue);
    EXPECT_EQ(Pixel(188, 144), kBlue);
    EXPECT_EQ(Pixel(188, 44), kBlack);
    EXPECT_EQ(Pixel(188, 147), kBlack);
}

TEST_F(SceneReadbackTest, EachViewportClearsOnlyItsRectangleUnderItsBackground) {
    const Core::Pointer<Engine::Camera> camera = AddCamera();
    // The whole window is first cleared white, so the strip between the viewports (columns 100 to
    // 155) keeps that colour.
    scene_->ClearBackBuffer(Math::Color(1, 1, 1, 1));
    const Core::Pointer<Engine::Viewport> left(new Engine::Viewport(0, 0, 100, kHeight, 0));
    left->SetClearColor(Math::Color(1, 0, 0, 1));
    const Core::Pointer<Engine::Viewport> right(new Engine::Viewport(156, 0, 100, kHeight, 0));
    right->SetClearColor(Math::Color(0, 0, 1, 1));
    const std::string background = (folder_ / "green.raw").string();
    // The file must exist before SetBackground loads it by path.
    SolidTexture("green.raw", kGreen);
    right->SetBackground(background.c_str());
    const Core::Pointer<Engine::Viewport> again(new Engine::Viewport(0, 0, 1, 1, 0));
    again->SetBackground(background.c_str());
    EXPECT_EQ(again->GetBackground(), right->GetBackground()); // one cached texture

    // Pass 0 renders the left viewport (red clear) and pass 1 the right one. There, the green
    // background covers the blue clear.
    scene_->passCount = 2;
    scene_->passIndex = 0;
    scene_->Render(camera, left);
    scene_->passIndex = 1;
    scene_->Render(camera, right);

    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(99, kHeight - 1), kRed);
    EXPECT_EQ(Pixel(100, 50), kWhite);
    EXPECT_EQ(Pixel(155, 50), kWhite);
    EXPECT_EQ(Pixel(156, 0), kGreen);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), kGreen);
    // The renderer's viewport and scissor are the whole window again.
    const Renderer::ViewportRect viewport = renderer_->GetViewport();
    EXPECT_EQ(viewport.width, kWidth);
    EXPECT_EQ(viewport.height, kHeight);
}

// Submits backgrounds from a node's traversal: each covers a column range of the viewport.
class BackgroundNode : public Engine::Node {
public:
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderTree() override { RenderSelf(); }
    void RenderSelf() override {
        for (const Column& column : columns) {
            Engine::TextRenderContext context;
            // Each column spans the full 192-pixel height between its left and right x, with a
            // white tint so the texture's own colour shows unchanged.
            context.corners[0] = Math::Vector3D(column.left, 0.0f, 0.0f);
            context.corners[1] = Math::Vector3D(column.right, 0.0f, 0.0f);
            context.corners[2] = Math::Vector3D(column.right, 192.0f, 0.0f);
            context.corners[3] = Math::Vector3D(column.left, 192.0f, 0.0f);
            context.texCoords[1] = Math::Point2D(1.0f, 0.0f);
            context.texCoords[2] = Math::Point2D(1.0f, 1.0f);
            context.texCoords[3] = Math::Point2D(0.0f, 1.0f);
            context.color = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
            context.texture = column.texture;
            // Each background goes to the queue as a screen object instead of a RenderItem.
            Engine::RenderQueue::GetInstance()->SubmitScreenObject(context);
        }
    }
    struct Column {
        float left, right;
        Core::Pointer<Renderer::ITexture> texture;
    };
    std::vector<Column> columns;
};

TEST_F(SceneReadbackTest, TwoBackgroundsOfOnePassShowTheirOwnTextures) {
    // The pass applies the background effect's states once, before the first background: the
    // second texture, never bound before, must still sample its own image (not white).
    const Core::Pointer<Engine::Camera> camera = AddCamera();
    const Core::Pointer<BackgroundNode> node(new BackgroundNode);
    // Red fills columns 0 to 127 and blue fills 128 to 255. Sampling each side shows which texture
    // each quad bound.
    node->columns.push_back({0.0f, 128.0f, SolidTexture("red.raw", kRed)});
    node->columns.push_back({128.0f, 256.0f, SolidTexture("blue.raw", kBlue)});
    scene_->AddChild(node);

    scene_->passIndex = 0;
    scene_->passCount = 1;
    scene_->Render(camera, new Engine::Viewport(0, 0, kWidth, kHeight, 0));

    EXPECT_EQ(Pixel(10, 96), kRed);
    EXPECT_EQ(Pixel(120, 10), kRed);
    EXPECT_EQ(Pixel(136, 96), kBlue);
    EXPECT_EQ(Pixel(250, 180), kBlue);
}

TEST_F(SceneReadbackTest, GuiObjectsDrawInDepthOrderOverTheScene) {
    const Core::Pointer<Engine::Camera> camera = AddCamera();
    const Core::Pointer<Renderer::ITexture> white = SolidTexture("white.raw", kWhite);
    const Core::Pointer<SubmittingNode> node(new SubmittingNode);
    // A quad 300 units wide, seen from 200 units away, covers the whole window, so white is the
    // scene behind the GUI.
    node->items.push_back(Quad(white, 0, 0, 0, 300, kWhite)); // fills the window
    scene_->AddChild(node);
    scene_->passCount = 1;
    scene_->Render(camera, new Engine::Viewport(0, 0, kWidth, kHeight, 0));

    // One effect is created and shared by both screen objects.
    const Core::Pointer<Renderer::Effect> effect = Renderer::CreateColoredTexturedEffect();
    const auto add = [&](float left, float bottom, float depth, const Rgb& c) {
        const Core::Pointer<Engine::TextRenderContext> context(new Engine::TextRenderContext);
        context->effect = effect;
        context->texture = white;
        context->corners[0] = Math::Vector3D(left, bottom, 0);
        context->corners[1] = Math::Vector3D(left + 100, bottom, 0);
        context->corners[2] = Math::Vector3D(left + 100, bottom + 100, 0);
        context->corners[3] = Math::Vector3D(left, bottom + 100, 0);
        context->color = Math::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        context->depth = depth;
        scene_->GetRenderQueue().AddScreenObject(context);
    };
    // Red covers x 20 to 120 and y 20 to 120, and green covers x 70 to 170 and y 50 to 150. They
    // overlap on x 70 to 120.
    add(20, 20, 0.5f, kRed);
    add(70, 50, 0.1f, kGreen);
    scene_->GetRenderQueue().RenderScreenObjects();

    EXPECT_EQ(Pixel(30, 30), kRed);
    // Red, at depth 0.5, is deeper than green at 0.1 and is drawn after it, so the overlap is red.
    EXPECT_EQ(Pixel(100, 100), kRed); // both: the deeper one is drawn later
    EXPECT_EQ(Pixel(160, 100), kGreen);
    EXPECT_EQ(Pixel(200, 180), kWhite);
}

} // namespace
