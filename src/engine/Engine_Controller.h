#pragma once
// What a node drives each update: something cloned with its node, told which node it drives,
// and updated with the frame's time step. The engine defines no kind of its own.

#include "Core_Object.h"

namespace Engine {

class Node;

class Controller : public Core::Object {
public:
    ~Controller() override;

    // Stores the node it drives; null detaches.
    virtual void SetTarget(Node* node) = 0;
    // dt in seconds.
    virtual void Update(float dt) = 0;
};

} // namespace Engine
