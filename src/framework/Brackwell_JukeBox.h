#pragma once
// The music of a level: tracks played one after another from playlists. A level owns at most
// one jukebox, updates it once per frame after its layers and stops its music when it ends.

#include "Core_Object.h"

namespace Brackwell {

class JukeBox : public Core::Object {
public:
    JukeBox();
    ~JukeBox() override;

    static Core::Object* Create();

    const char* GetClassName() const override { return "Brackwell::JukeBox"; }
    int GetSize() const override { return static_cast<int>(sizeof(JukeBox)); }

    // Advances playback and fades (dt in seconds).
    virtual void Update(float dt);
    // Stops the current track.
    virtual void StopMusic();
};

} // namespace Brackwell
