// The files the level tables name exist among the resources generated beside the program: the
// animation sheets, the fonts, the tile banks and collision grids, and the particle texture.
// (The rendering grids and the layers' static collision files are not generated yet.)

#include "LevelRowsTestSupport.h"

#include "Core_Path.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace LevelRowsTest;

bool Exists(const std::string& enginePath) {
    const std::string native = Core::ToNativePath(Core::String(PAL::GetExecutableDirectory()) + enginePath.c_str());
    return std::filesystem::is_regular_file(native);
}

TEST(LevelResourcesTest, TheNamedSheetsFontsAndTileFilesAreGenerated) {
    for (const AnimationSet& set : GetAnimationSets()) {
        for (const Animation& animation : set.Animations()) {
            EXPECT_TRUE(Exists(std::string(kAnimationFolder) + animation.image)) << animation.image;
        }
    }
    std::set<std::string> fonts;
    for (int level = 0; level < kLevelCount; ++level) {
        for (const Found& f : AllObjects(level)) {
            if (const TextRow* text = f.object->Text()) fonts.insert(text->font);
            if (const TileMapRow* map = f.object->TileMap()) {
                for (const char* file : {map->tileBank, map->collisionGrid}) {
                    EXPECT_TRUE(Exists(std::string(map->folder) + file)) << map->folder << file;
                }
            }
        }
    }
    EXPECT_EQ(fonts.size(), 9u);
    for (const std::string& font : fonts) {
        const std::string path = std::string(kFontFolder) + font + "\\" + font;
        EXPECT_TRUE(Exists(path + ".png")) << font;
        EXPECT_TRUE(Exists(path + ".fbf")) << font;
    }
    EXPECT_TRUE(Exists(kParticleTexture));
}

} // namespace
