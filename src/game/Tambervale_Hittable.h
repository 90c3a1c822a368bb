#pragma once
// An object that a bullet hits (the enemies): a bullet entering an object named "enemy_" calls
// its Hit once and is destroyed.

class Hittable {
public:
    virtual ~Hittable() = default;
    virtual void Hit() = 0;
};
