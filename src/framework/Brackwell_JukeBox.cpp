#include "Brackwell_JukeBox.h"

namespace Brackwell {

JukeBox::JukeBox() = default;
JukeBox::~JukeBox() = default;
Core::Object* JukeBox::Create() { return CORE_NEW JukeBox; }
void JukeBox::Update(float) {}
void JukeBox::StopMusic() {}

} // namespace Brackwell
