#pragma once
// Where the game gets its levels from: a game supplies a factory that knows how many levels
// exist, builds one by index and maps level names to indices.

#include "Core_Object.h"
#include "Core_String.h"

#include <cstdint>

namespace Brackwell {

class Level;

class LevelFactory : public Core::Object {
public:
    ~LevelFactory() override = default;

    // Valid indices are 0 .. count - 1.
    virtual std::uint32_t GetLevelsCount() = 0;
    // A new level for a valid index (the game takes a counted reference); null when the level
    // cannot be built, which the game treats as a failed switch.
    virtual Level* CreateLevel(std::uint32_t index) = 0;
    // Called once as the game starts, when its renderer exists and before its other engines, with
    // the level it will build first: a factory may begin preparing that level's resources here
    // while the rest of the game starts. Does nothing by default.
    virtual void PrepareLevel(std::uint32_t /*index*/) {}
    // Called by the factory's own CreateLevel once the level is complete; the game never calls it.
    virtual void OnLevelBuilt(std::uint32_t /*index*/) {}
    // Drops the factory's references to the objects of the previous level; called before every
    // level switch and before every load.
    virtual void Reset() {}
    // True and the index for a known level name.
    virtual bool GetLevelIndex(const Core::String& name, std::uint32_t& index) = 0;
};

} // namespace Brackwell
