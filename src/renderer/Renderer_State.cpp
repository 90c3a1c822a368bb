/*
 * The root state's operations do nothing; its Clone uses the tracked new under this file.
 */
#include "Renderer_State.h"

namespace Renderer {

State::~State() = default;

State* State::Clone() { return new (__FILE__, __LINE__) State; }

void State::Apply(IRenderer*) {}

void State::Capture(IRenderer*) {}

void State::Reset() {}

} // namespace Renderer
