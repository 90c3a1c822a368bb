/*
 * Tests reference counting of Core::Object through Core::Pointer, and the class registry that
 * builds objects by name. Counted increments g_destroyed in its destructor, so a test resets that
 * counter and then checks how many objects the pointers released. Counted's name is registered
 * twice during static initialization, and the registry tests rely on the first registration being
 * the one used.
 */
#include "Core_Object.h"

#include <gtest/gtest.h>

namespace {

int g_destroyed = 0;

class Counted : public Core::Object {
public:
    ~Counted() override { ++g_destroyed; }
    const char* GetClassName() const override { return "Test::Counted"; }
    static Core::Object* Create() { return new (__FILE__, __LINE__) Counted; }
};

// This is registered under the already taken name; if it were used, Create would return null and
// FirstRegistrationWins would fail.
Core::Object* CreateOther() { return nullptr; }

CORE_REGISTER_CLASS("Test::Counted", &Counted::Create);
// A second class under a taken name: the first registration stays.
CORE_REGISTER_CLASS("Test::Counted", &CreateOther);

TEST(Object, CountStartsAtZeroAndLastReferenceDestroys) {
    g_destroyed = 0;
    Counted* const raw = new (__FILE__, __LINE__) Counted;
    // A fresh object starts unowned at zero; the first Pointer raises the count to one, and the
    // last Pointer to go destroys it.
    EXPECT_EQ(raw->GetReferenceCount(), 0);
    {
        Core::Pointer<Counted> a(raw);
        EXPECT_EQ(raw->GetReferenceCount(), 1);
        Core::Pointer<Core::Object> b(a);
        EXPECT_EQ(raw->GetReferenceCount(), 2);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(Object, CopyConstructionDoesNotCopyTheCount) {
    Core::Pointer<Counted> held(new (__FILE__, __LINE__) Counted);
    // The copy starts with a count of zero of its own, and the held object's count stays at one.
    Counted copy(*held);
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    EXPECT_EQ(held->GetReferenceCount(), 1);
}

TEST(Object, SelfAssignmentKeepsTheObject) {
    g_destroyed = 0;
    Core::Pointer<Counted> a(new (__FILE__, __LINE__) Counted);
    Core::Pointer<Counted> b(a);
    const Core::Pointer<Counted>& alias = a;
    // Assigning the same object through an alias, through another pointer or as its own raw
    // pointer must not drop the count to zero along the way; it stays at 2, held by a and b.
    a = alias;
    a = b;
    a = a.Get();
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    b = nullptr;
    EXPECT_EQ(a->GetReferenceCount(), 1);
    // Replacing the object of its last holder releases the old one, so g_destroyed goes from 0 to
    // 1.
    a = new (__FILE__, __LINE__) Counted;
    EXPECT_EQ(g_destroyed, 1);
}

TEST(ClassRegistry, FirstRegistrationWins) {
    Core::Pointer<Core::Object> made(Core::ClassRegistry::Create("Test::Counted"));
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->GetClassName(), "Test::Counted");
}

TEST(ClassRegistry, UnknownNameGivesNullAndStaysListed) {
    auto& registry = Core::ClassRegistry::Instance();
    EXPECT_EQ(registry.count("Test::Nobody"), 0u);
    EXPECT_EQ(Core::ClassRegistry::Create("Test::Nobody"), nullptr);
    // Looking up an unknown name leaves an entry for it, so the count goes from 0 to 1, but a
    // second lookup adds nothing.
    EXPECT_EQ(registry.count("Test::Nobody"), 1u);
    const std::size_t size = registry.size();
    EXPECT_EQ(Core::ClassRegistry::Create("Test::Nobody"), nullptr);
    EXPECT_EQ(registry.size(), size);
    EXPECT_EQ(Core::ClassRegistry::Create(nullptr), nullptr);
}

TEST(ClassRegistry, RootClassClonesToAPlainObject) {
    Core::Pointer<Core::Object> root(Core::ClassRegistry::Create("Object"));
    ASSERT_TRUE(root);
    Core::Pointer<Core::Object> counted(new (__FILE__, __LINE__) Counted);
    // Calls the base Clone directly, skipping any override, so the result is a plain Object of
    // sizeof(Core::Object) bytes.
    Core::Pointer<Core::Object> clone(static_cast<Core::Object*>(counted.Get())->Core::Object::Clone());
    EXPECT_STREQ(clone->GetClassName(), "Object");
    EXPECT_EQ(clone->GetSize(), static_cast<int>(sizeof(Core::Object)));
}

TEST(ClassRegistry, OrdersNamesBytewiseUnsigned) {
    const Core::ClassRegistry::NameLess less;
    EXPECT_TRUE(less("Engine::Group", "Engine::Node"));
    EXPECT_TRUE(less("Ammo", "AmmoSpawner")); // the shorter first on a tie
    // The first byte, 0xC3, compared as unsigned is 195, which is above 'z' (122).
    EXPECT_TRUE(less("z", "\xC3\xA9"));       // bytes above 127 sort after ASCII
}

} // namespace
