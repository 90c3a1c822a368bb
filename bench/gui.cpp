// The GUI manager's update over 200 controls: ten forms, each holding nineteen labelled buttons
// and its close button, with the mouse resting on one button. Each iteration is one frame of
// the manager: stamps, input dispatch, focus, drawing into screen objects (the skins and labels
// are built on the CPU; no renderer exists, so nothing reaches a GPU), the hit search and the
// press bookkeeping. The queue's GUI list is emptied after each frame, as the render does.

#include "../tests/gui/GuiFakeMouse.h"
#include "Engine_FontCache.h"
#include "Engine_RenderQueue.h"
#include "Gui_Button.h"
#include "Gui_Form.h"
#include "Gui_HUD.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_HudUpdate200Controls(benchmark::State& state) {
    Engine::FontCache fonts;
    Engine::FontCache::SetCurrent(&fonts);
    const Core::Pointer<GuiTest::FakeMouse> mouse(new GuiTest::FakeMouse);
    {
        GUI::HUD hud;
        Engine::RenderQueue queue;
        std::vector<Core::Pointer<GUI::Form>> forms;
        for (int f = 0; f < 10; ++f) {
            forms.emplace_back(new GUI::Form);
            forms.back()->SetPosition(Math::Point2D(20.0f * static_cast<float>(f), 10.0f * static_cast<float>(f)));
            for (int b = 0; b < 19; ++b) {
                const Core::Pointer<GUI::Button> button(new GUI::Button);
                button->SetText("OK");
                button->SetPosition(Math::Point2D(static_cast<float>(b % 3) * 80.0f, static_cast<float>(b / 3) * 30.0f));
                forms.back()->AddControl(button);
            }
            hud.AddForm(forms.back().Get());
        }
        mouse->Place(200, 120);
        for (auto _ : state) {
            mouse->Update();
            hud.Update(1.0f / 60.0f);
            queue.ClearScreenObjects();
        }
        benchmark::DoNotOptimize(hud.GetControlUnderMouse());
        state.counters["controls"] = static_cast<double>(hud.GetRegisteredControls().size());
    }
    Engine::FontCache::SetCurrent(nullptr);
}
BENCHMARK(BM_HudUpdate200Controls)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
