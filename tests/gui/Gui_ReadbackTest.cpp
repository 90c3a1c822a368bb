// Real drawing under a display: the generated skins and cursor drawn through the render queue
// and read back from the back buffer.

#include "Gui_Cursor.h"
#include "Gui_CursorManager.h"
#include "Gui_Form.h"
#include "Gui_GuiImage.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"
#include "PAL_Window.h"
#include "Renderer_IRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using GUI::GuiImage;

// Grey levels of the generated button skin's frame 0.
constexpr int kButtonBorder = 64;
constexpr int kButtonCentre = 200;

class ReadbackTest : public GuiTest::GuiFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings settings(kWidth, kHeight);
        settings.window = window_.get();
        settings.fullScreen = false;
        renderer_ = Renderer::CreateRenderer(settings);
        // The GUI's textures are made once the renderer's context exists.
        GuiFixture::SetUp();
        queue_->SetRenderer(renderer_.Get());
        renderer_->ClearBuffers(Math::Color(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override {
        GuiFixture::TearDown();
        renderer_ = nullptr;
        window_.reset();
    }

    // Red of the pixel at (x, y), y up, after the queue drew the GUI.
    int Red(int x, int y) const { return pixels_[static_cast<std::size_t>(y * Stride() + x * 3)]; }
    // Whether the pixel's red, green and blue are each within 2 of the expected levels.
    bool IsNear(int x, int y, int r, int g, int b) const {
        const std::size_t at = static_cast<std::size_t>(y * Stride() + x * 3);
        const int actual[3] = {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
        const int expected[3] = {r, g, b};
        for (int k = 0; k < 3; ++k) {
            if (std::abs(actual[k] - expected[k]) > 2) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << actual[0] << ", " << actual[1] << ", "
                              << actual[2] << "; expected " << r << ", " << g << ", " << b;
                return false;
            }
        }
        return true;
    }
    static int Stride() { return (kWidth * 3 + 3) / 4 * 4; }
    void Render() {
        queue_->RenderScreenObjects();
        ASSERT_TRUE(renderer_->ReadPixels(pixels_));
    }
    Core::Pointer<GuiImage> Button(float x, float y, float width, float height) {
        Core::Pointer<GuiImage> image(new GuiImage(GUI::GetSkinPath("DefaultButtonSkin"), GUI::Size(width, height)));
        image->SetPosition(Math::Point2D(x, y));
        return image;
    }

    std::unique_ptr<PAL::Window> window_;
    Core::Pointer<Renderer::IRenderer> renderer_;
    std::vector<unsigned char> pixels_ = std::vector<unsigned char>(Renderer::IRenderer::GetPixelBufferSize(kWidth, kHeight));
};

TEST_F(ReadbackTest, ASkinIsDrawnAsNineSlicesClippedToItsArea) {
    const Core::Pointer<GuiImage> image = Button(20, 30, 100, 40);
    image->Draw(GUI::NRectangle(0, 0, kWidth, kHeight));
    // A second button cut by its clip rectangle at x 140.
    const Core::Pointer<GuiImage> cut = Button(130, 30, 100, 40);
    cut->Draw(GUI::NRectangle(0, 0, 140, kHeight));
    Render();
    EXPECT_EQ(Red(21, 31), kButtonBorder);   // bottom-left corner
    EXPECT_EQ(Red(118, 68), kButtonBorder);  // top-right corner
    EXPECT_EQ(Red(70, 35), kButtonBorder);   // bottom edge, stretched
    EXPECT_EQ(Red(70, 50), kButtonCentre);   // centre, stretched
    EXPECT_EQ(Red(10, 50), 0);               // outside
    EXPECT_EQ(Red(121, 50), 0);
    EXPECT_EQ(Red(135, 50), kButtonBorder);  // left border of the cut button
    EXPECT_EQ(Red(139, 50), kButtonCentre);
    EXPECT_EQ(Red(145, 50), 0);              // clipped away
}

TEST_F(ReadbackTest, TheCursorSitsOnTheMouseByItsHotSpotOverEverythingElse) {
    const Core::Pointer<GuiImage> image = Button(20, 20, 120, 80);
    image->SetDepth(1000000.0f);
    image->Draw(GUI::NRectangle(0, 0, kWidth, kHeight));
    mouse_->Place(50, 60);
    GUI::CursorManager* const manager = hud_->GetCursorManager();
    manager->SetCursor(hud_->GetDefaultCursor());
    manager->Draw(0.016f);

    const Core::Pointer<GUI::ImageRenderContext> quad = hud_->GetDefaultCursor()->GetRenderContext();
    EXPECT_EQ(quad->corners[0], Math::Vector3D(50, 28, 0));
    EXPECT_EQ(quad->corners[2], Math::Vector3D(82, 60, 0));
    EXPECT_EQ(quad->depth, std::numeric_limits<float>::max());
    Render();
    EXPECT_EQ(Red(51, 50), 255); // inside the white arrow, ten rows below its tip
    EXPECT_EQ(Red(50, 50), 0);   // its black outline
    EXPECT_EQ(Red(70, 55), kButtonCentre); // transparent around the arrow
}

TEST_F(ReadbackTest, AFormsCaptionShowsWhetherItIsTheActiveForm) {
    // Two default forms side by side; the one added last is active. The caption's centre is the
    // skin's grey 180 times the frame colour; the client area shows the grey picture as it is.
    Core::Pointer<GUI::Form> forms[2];
    for (int i = 0; i < 2; ++i) {
        forms[i] = new GUI::Form;
        forms[i]->SetPosition(Math::Point2D(80.0f * static_cast<float>(i), 0));
        forms[i]->SetControlSize(GUI::Size(75, 110));
        hud_->AddForm(forms[i].Get());
    }
    mouse_->Place(500, 500);
    hud_->Update(0.016f);
    hud_->RenderGui();
    ASSERT_TRUE(renderer_->ReadPixels(pixels_));
    EXPECT_TRUE(IsNear(120, 94, 180 * 2 / 255, 180 * 106 / 255, 180 * 254 / 255)); // active
    EXPECT_TRUE(IsNear(40, 94, 180 * 129 / 255, 180 * 169 / 255, 180 * 232 / 255)); // inactive
    EXPECT_TRUE(IsNear(40, 40, 128, 128, 128));
    EXPECT_TRUE(IsNear(77, 40, 0, 0, 0)); // between the forms
}

} // namespace
