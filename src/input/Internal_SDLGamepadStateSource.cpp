// The gamepads' back end over SDL's game-controller interface. A pad's index is the player
// index SDL gives the controller: the lowest free one when it is connected.

#include "Input_GamepadStateSource.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Input {

namespace {

// One SDL controller button and its bit in the pad's button mask.
struct ButtonBit {
    SDL_GameControllerButton button;
    std::uint16_t bit;
};

// ReadPad sets the bit of each held button listed here; SDL buttons not in the table are never
// reported.
const ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
};

class SystemGamepadStateSource : public GamepadStateSource {
public:
    // When the subsystem fails to start, every pad lookup returns null, so ReadPad and
    // SetVibration report failure.
    SystemGamepadStateSource() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

    ~SystemGamepadStateSource() override {
        // After an SDL_Quit elsewhere the controllers are gone already.
        if (!started_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
        // Each open handle is closed before the subsystem is shut down.
        for (SDL_GameController* const controller : controllers_) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool ReadPad(int pad, GamepadState& state) override {
        // The state is reset first, so a failed read leaves a default state behind.
        state = GamepadState{};
        SDL_GameController* const controller = FindPad(pad);
        if (controller == nullptr) return false;

        ControllerReading reading;
        for (const ButtonBit& entry : kButtonBits) {
            if (SDL_GameControllerGetButton(controller, entry.button) != 0) reading.buttons |= entry.bit;
        }
        reading.leftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        reading.leftY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        reading.rightX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        reading.rightY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY);
        reading.leftTrigger = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        reading.rightTrigger = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        state = GamepadStateFromReading(reading);

        GamepadState& last = lastStates_[pad];
        // The packet number grows only when the input differs from the last read of that pad: last
        // number 7 and the same input stays 7, a new press gives 8. The first read of a pad
        // compares against a default entry that the map creates.
        state.packetNumber = state.SameInput(last) ? last.packetNumber : last.packetNumber + 1;
        last = state;
        return true;
    }

    bool SetVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor, std::uint32_t durationMs) override {
        SDL_GameController* const controller = FindPad(pad);
        // False when no controller has that player index or SDL reports a nonzero result for the
        // rumble.
        return controller != nullptr && SDL_GameControllerRumble(controller, leftMotor, rightMotor, durationMs) == 0;
    }

private:
    // The controller with that player index, with every controller's state read anew.
    SDL_GameController* FindPad(int pad) {
        // Every lookup pumps SDL's controller state and rescans the devices, so a pad plugged in
        // between calls is found by the next call; ReadPad and SetVibration each pay for the
        // rescan.
        if (!started_ || pad < 0) return nullptr;
        SDL_GameControllerUpdate();
        OpenConnected();
        // Null when no open controller has that player index.
        return SDL_GameControllerFromPlayerIndex(pad);
    }

    // Closes the controllers that were unplugged and opens the ones that were plugged in.
    void OpenConnected() {
        // The predicate closes each detached handle as it marks it for removal; remove_if calls it
        // exactly once per element.
        const auto detached = [](SDL_GameController* controller) {
            if (SDL_GameControllerGetAttached(controller) == SDL_TRUE) return false;
            SDL_GameControllerClose(controller);
            return true;
        };
        controllers_.erase(std::remove_if(controllers_.begin(), controllers_.end(), detached), controllers_.end());

        const int count = SDL_NumJoysticks();
        for (int device = 0; device < count; ++device) {
            if (SDL_IsGameController(device) != SDL_TRUE) continue;
            // Open controllers are matched by joystick instance ID, not device index, so a
            // controller is opened only once even when device indices shift.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
            const bool open = std::any_of(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
            });
            if (open) continue;
            SDL_GameController* const controller = SDL_GameControllerOpen(device);
            if (controller != nullptr) controllers_.push_back(controller);
        }
    }

    bool started_ = false;
    std::vector<SDL_GameController*> controllers_;
    // The last state read from each pad, for its packet number.
    std::map<int, GamepadState> lastStates_;
};

} // namespace

std::unique_ptr<GamepadStateSource> CreateSystemGamepadStateSource() {
    return std::make_unique<SystemGamepadStateSource>();
}

} // namespace Input
