#pragma once
// An object that a switch, and the grid at level start, can flip between its two states (the
// gates). Placed objects named "gate" plus a number are toggled through it.

class Toggleable {
public:
    virtual ~Toggleable() = default;
    // False when the object refused to change; otherwise its new visibility.
    virtual bool Toggle() = 0;
};
