#pragma once
// One of a player's three ammunition slots: a colour and the units left. Colour codes are shared
// with the pickups: red, green, blue, and empty for slots only.

#include <cstdint>

enum AmmoColour : std::int32_t { kAmmoRed = 0, kAmmoGreen = 1, kAmmoBlue = 2, kAmmoEmpty = 3 };

class AmmoSlot {
public:
    // Projectile speed in pixels per frame, the same for every slot.
    static constexpr float kSpeed = 8.0f;

    std::int32_t GetCount() const { return count; }
    void SetCount(std::int32_t value) { count = value; }
    std::int32_t GetColour() const { return colour; }
    void SetColour(std::int32_t value) { colour = value; }
    float GetSpeed() const { return speed; }
    bool IsEmpty() const { return colour == kAmmoEmpty; }
    // Count 0, colour empty.
    void Clear() {
        count = 0;
        speed = kSpeed;
        colour = kAmmoEmpty;
    }

private:
    std::int32_t count = 0;
    float speed = kSpeed;
    std::int32_t colour = kAmmoEmpty;
};
