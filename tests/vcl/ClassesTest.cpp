/*
 * Checks that a component refuses a sibling's name whatever its case, and that deleting an owned
 * component takes it off its owner.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

using namespace vcl;

TEST(Component, OwnerDestroysOwnedAndNamesAreUnique) {
    auto* root = new TComponent(nullptr);
    auto* a = new TComponent(root);
    a->SetName("A");
    auto* b = new TComponent(root);
    EXPECT_THROW(b->SetName("a"), EComponentError);
    EXPECT_EQ(root->ComponentCount(), 2);
    delete a;
    EXPECT_EQ(root->ComponentCount(), 1);
    delete root;
}
