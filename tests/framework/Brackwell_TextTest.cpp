// Texts: the engine node they carry, colour and opacity in the frame, saving with the font found
// again by name, and network records.

#include "Brackwell_Layer.h"
#include "Brackwell_Text.h"
#include "Core_File.h"
#include "Engine_BitmapFont.h"
#include "FrameworkHarness.h"
#include "PAL_FileSystem.h"

#include <gtest/gtest.h>

namespace {

// The folder where the tests expect a loaded font to be found: the running program's own directory
// followed by Resources\Fonts, with backslashes.
Core::String FontsFolder() { return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Fonts"; }

// The text saved and loaded into a text made by name.
Core::Pointer<Brackwell::Text> RoundTrip(Brackwell::Text* text) {
    // The same MemoryFile is written by Save and then read by Load into a text created from the
    // class registry by name; Failed is checked after loading, so a failed read of the record
    // fails the test.
    Core::MemoryFile file;
    text->Save(&file);
    Core::Pointer<Brackwell::Text> loaded = dynamic_cast<Brackwell::Text*>(Core::ClassRegistry::Create("Brackwell::Text"));
    loaded->Load(&file);
    EXPECT_FALSE(file.Failed());
    return loaded;
}

// A text created from the registry by name has an empty string, its engine text is a child of its
// node, and it reports the name it was created under.
TEST(TextTest, ATextMadeByNameIsEmptyAndHangsItsNodeUnderTheObjects) {
    const Core::Pointer<Core::Object> made = Core::ClassRegistry::Create("Brackwell::Text");
    Brackwell::Text* const text = dynamic_cast<Brackwell::Text*>(made.Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "");
    EXPECT_EQ(text->GetEngineText()->parent, text->GetNode());
    EXPECT_STREQ(text->GetClassName(), "Brackwell::Text");
}

// Only the last parts of a saved font path are kept, and the font is looked up again under
// FontsFolder: a path from another install ends up as FontsFolder\MenuFont\MenuFont, an empty path
// as DefaultFont, and the two last paths load no font at all. The string and the HUD flag come
// back in every case.
TEST(TextTest, SavedFontsAreFoundAgainByNameBelowTheRunningProgram) {
    struct Case {
        Core::String fontPath; // as the text was made with
        Core::String loadedPath; // empty: no font after loading
    };
    const Case cases[] = {
        {"\\old\\install\\Resources\\Fonts\\MenuFont\\MenuFont", FontsFolder() + "\\MenuFont\\MenuFont"},
        {"", FontsFolder() + "\\DefaultFont\\DefaultFont"}, // the default font keeps its name
        {"\\fonts\\..", ""},
        {"/etc/fonts/evil", ""},
    };
    for (const Case& c : cases) {
        // Failures are labelled with the font path of the case.
        SCOPED_TRACE(c.fontPath.c_str());
        const Core::Pointer<Brackwell::Text> text = new Brackwell::Text("Score 10", c.fontPath);
        text->SetHUDObject(true);
        const Core::Pointer<Brackwell::Text> loaded = RoundTrip(text.Get());
        EXPECT_EQ(loaded->GetText(), "Score 10");
        EXPECT_TRUE(loaded->IsHUDObject());
        if (c.loadedPath.empty()) {
            EXPECT_EQ(loaded->GetFont(), nullptr);
        } else {
            ASSERT_NE(loaded->GetFont(), nullptr);
            EXPECT_EQ(loaded->GetFont()->GetPath(), c.loadedPath);
        }
    }
}

// A clone shares its source's font pointer and HUD flag, and its engine text hangs under the
// clone's own node.
TEST(TextTest, CopiesAndNetworkRecordsCarryTheString) {
    const Core::Pointer<Brackwell::Text> source = new Brackwell::Text("Level 1", "");
    source->SetHUDObject(true);
    const Core::Pointer<Brackwell::Text> copy = source->Clone();
    EXPECT_EQ(copy->GetText(), "Level 1");
    EXPECT_EQ(copy->GetFont(), source->GetFont());
    EXPECT_TRUE(copy->IsHUDObject());
    EXPECT_EQ(copy->GetEngineText()->parent, copy->GetNode());

    // An empty string sent clears the receiving copy's text.
    const Core::Pointer<Brackwell::Text> empty = new Brackwell::Text("", "");
    Core::MemoryFile sync;
    empty->NetworkSyncSend(&sync);
    // The sync carries the HUD flag as well: the empty text was never made a HUD object, and the
    // copy loses its flag.
    copy->NetworkSyncReceive(&sync);
    EXPECT_EQ(copy->GetText(), "");
    EXPECT_FALSE(copy->IsHUDObject());

    Core::MemoryFile record;
    source->NetworkSave(&record);
    // The full network record restores the string that the sync above had cleared.
    copy->NetworkLoad(&record);
    EXPECT_EQ(copy->GetText(), "Level 1");
}

// Opacity and colour are set on a text that is already in a layer; after just one more frame, the
// engine text shows both.
TEST(TextTest, OpacityAndColourReachTheNodeInTheSameFrame) {
    FrameworkTest::FrameworkHarness harness;
    harness.Start(0);
    // Two frames run before the text is added, and one more runs before the values are set, so the
    // text has been through a frame of its own first.
    harness.RunFrames(2);
    Brackwell::Text* const text = new Brackwell::Text("HUD", "");
    harness.GetLayer(0)->AddGameObject(text);
    harness.RunFrames(1);
    text->SetOpacity(0.5f);
    text->SetModulationColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(text->GetEngineText()->opacity, 0.5f);
    EXPECT_EQ(text->GetEngineText()->color, Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace
