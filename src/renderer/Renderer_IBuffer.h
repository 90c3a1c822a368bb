#pragma once
// A buffer that can be attached as a vertex buffer or an index buffer. The renderer binds it
// when it is attached, unbinds it when it is replaced, and reads an index buffer's indices.

#include "Core_Object.h"

namespace Renderer {

class IBuffer : public Core::Object {
public:
    ~IBuffer() override = default;

    // The indices of an index buffer are 32-bit rather than 16-bit.
    virtual bool Uses32BitIndices() = 0;
    virtual void Bind() = 0;
    virtual void Unbind() = 0;
    // The first index.
    virtual const void* GetData() = 0;
};

} // namespace Renderer
