/*
 * Tests GUI::Cursor and GUI::CursorManager through write-and-read round trips in memory. The last
 * manager constructed becomes the instance, and a loaded cursor keeps its hotspot and path and
 * reloads its texture. A stored path is not opened if it starts at a root, climbs with "..", or
 * escapes the cursors folder. A record cut short leaves the cursor as it was.
 */
#include "Core_File.h"
#include "Gui_Cursor.h"
#include "Gui_CursorManager.h"
#include "Gui_ResourcePath.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using GUI::Cursor;
using GUI::CursorManager;

// Writes the object and reads it back as a new one of the same class.
template <typename T>
Core::Pointer<T> RoundTrip(Core::Object* object) {
    // The object is written to memory and then read as a new one; dynamic_cast gives null on a
    // class mismatch.
    Core::MemoryFile file;
    file.WriteObject(object);
    Core::MemoryFile in(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()));
    Core::Pointer<T> read(dynamic_cast<T*>(in.ReadObject()));
    EXPECT_FALSE(in.Failed());
    return read;
}

TEST(CursorTest, ManagersAndCursorsComeBackFromAStream) {
    const Core::Pointer<CursorManager> manager(new CursorManager);
    // Constructing a manager makes it the instance returned by GetInstance.
    EXPECT_EQ(CursorManager::GetInstance(), manager.Get());
    const Core::Pointer<CursorManager> empty = RoundTrip<CursorManager>(manager.Get());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->GetCursor());
    // The last manager made is the one the GUI draws with.
    EXPECT_EQ(CursorManager::GetInstance(), empty.Get());

    const Core::Pointer<Cursor> arrow(new Cursor(GUI::GetCursorPath("Arrow.png")));
    arrow->SetHotspot(Math::Point2D(3, 29));
    manager->SetCursor(arrow);
    const Core::Pointer<CursorManager> loaded = RoundTrip<CursorManager>(manager.Get());
    ASSERT_TRUE(loaded && loaded->GetCursor());
    EXPECT_EQ(loaded->GetCursor()->GetHotspot(), Math::Point2D(3, 29));
    EXPECT_EQ(loaded->GetCursor()->GetPath(), arrow->GetPath());
    // The texture is loaded again from the stored path while reading; Arrow.png is 32 pixels wide.
    EXPECT_EQ(loaded->GetCursor()->GetTexture()->GetWidth(), 32);
    EXPECT_TRUE(loaded->GetCursor()->GetRenderContext());
}

TEST(CursorTest, AStoredPathOutsideTheExecutablesFolderIsNotOpened) {
    // A path from the root and a path that climbs one level up.
    for (const char* path : {"\\nowhere\\x.png", "..\\x.png"}) {
        const Core::Pointer<Cursor> foreign(new Cursor(path));
        const Core::Pointer<Cursor> loaded = RoundTrip<Cursor>(foreign.Get());
        ASSERT_TRUE(loaded) << path;
        EXPECT_FALSE(loaded->GetTexture()) << path;
    }
    // Starting inside the cursors folder does not help once ".." climbs out of it.
    const Core::Pointer<Cursor> escaping(new Cursor(GUI::GetCursorsPath() + "\\..\\..\\x.png"));
    EXPECT_FALSE(RoundTrip<Cursor>(escaping.Get())->GetTexture());

    // A record cut short changes nothing.
    const Core::Pointer<Cursor> arrow(new Cursor(GUI::GetCursorPath("Arrow.png")));
    Core::MemoryFile file;
    arrow->Save(&file);
    const Core::Pointer<Cursor> kept(new Cursor(""));
    // The reader is given one byte fewer than Save wrote, so the record ends early.
    Core::MemoryFile cut(file.GetBuffer().GetData(), static_cast<int>(file.GetBuffer().GetSize()) - 1);
    kept->Load(&cut);
    EXPECT_TRUE(cut.Failed());
    // The path keeps its previous empty value, so nothing from the cut record was applied.
    EXPECT_TRUE(kept->GetPath().empty());
}

} // namespace
