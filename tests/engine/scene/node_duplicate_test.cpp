// Node::duplicate: a copy of a control with its children, its settings and nothing of its
// connections, independent of the original.
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"

namespace {

// A control whose constructor makes a child of its own.
class Framed : public Control {
    OBJ_CLASS(Framed, Control)

public:
    // Runs for a copy as well, so a copy already has its "Caption" before any children are copied
    // into it.
    Framed() { create_child<Label>("Caption"); }
};
REGISTER_CLASS(Framed);

}  // namespace

TEST(NodeDuplicate, CopiesAControlWithItsChildren) {
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    VBoxContainer row;
    auto* tab = row.create_child<Button>("Crafting");
    tab->set_text("TAB");
    // The group is a shared resource: the copy must join this same group, not receive a group of
    // its own.
    tab->set_button_group(group);
    tab->set_custom_minimum_size({72, 106});
    tab->set_theme_type_variation("CategoryButton");
    tab->add_theme_font_size_override("font_size", 16);
    tab->set_disabled(true);
    tab->add_to_group("tabs");
    tab->set_process_mode(Node::PROCESS_MODE_ALWAYS);
    auto* label = tab->create_child<Label>("TabLabel");
    label->set_text("制\n作");
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // This owner lies inside the copied subtree, so in the copy it must become the copied button,
    // not the original one.
    label->set_owner(tab);
    auto* inner = label->create_child<Label>("Inner");
    inner->set_owner(&row);  // an owner outside the copied subtree
    int presses = 0;
    tab->connect("pressed", Callable([&presses](const Array&) { ++presses; }, tab));

    // The caller owns the copy, which comes back without a parent; the plain pointers taken from
    // it below are valid only while copy_node lives.
    std::unique_ptr<Node> copy_node = tab->duplicate();
    auto* copy = dynamic_cast<Button*>(copy_node.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_name(), "Crafting");
    EXPECT_EQ(copy->get_parent(), nullptr);
    EXPECT_EQ(copy->get_text(), "TAB");
    EXPECT_EQ(copy->get_custom_minimum_size(), Vector2(72, 106));
    EXPECT_EQ(copy->get_theme_type_variation(), "CategoryButton");
    EXPECT_EQ(copy->get_theme_font_size("font_size"), 16);
    EXPECT_TRUE(copy->is_disabled());
    EXPECT_TRUE(copy->is_toggle_mode());
    EXPECT_EQ(copy->get_button_group(), group);
    // Two members, the original and its copy: duplicating also enters the copy in the group's own
    // list.
    EXPECT_EQ(group->get_buttons().size(), 2u);
    EXPECT_TRUE(copy->is_in_group("tabs"));
    EXPECT_EQ(copy->get_process_mode(), Node::PROCESS_MODE_ALWAYS);
    ASSERT_EQ(copy->get_child_count(), 1);
    auto* copied_label = dynamic_cast<Label*>(copy->get_child(0));
    ASSERT_NE(copied_label, nullptr);
    EXPECT_NE(copied_label, label);
    EXPECT_EQ(copied_label->get_text(), "制\n作");
    EXPECT_EQ(copied_label->get_autowrap_mode(), Label::AUTOWRAP_WORD);
    EXPECT_EQ(copied_label->get_owner(), copy);
    ASSERT_NE(copied_label->get_node_or_null(NodePath("Inner")), nullptr);
    // The owner was the row, which was not copied. The copy is left without an owner and does not
    // point back into the original tree.
    EXPECT_EQ(copied_label->get_node_or_null(NodePath("Inner"))->get_owner(), nullptr);

    // Connections stay with the original; the two change apart.
    copy->set_disabled(false);
    // Enabled first, so that a count of zero cannot be put down to the disabled state that was
    // copied.
    copy->press();
    EXPECT_EQ(presses, 0);
    copied_label->set_text("x");
    EXPECT_EQ(label->get_text(), "制\n作");
    EXPECT_TRUE(tab->is_disabled());

    // A child the constructor made takes the copied state instead of getting a twin.
    Framed framed;
    // Differs from what the constructor sets up, so finding this text in the copy proves that the
    // state was carried over.
    framed.get_node_as<Label>("Caption")->set_text("kept");
    framed.create_child<Label>("Extra");
    std::unique_ptr<Node> framed_copy = framed.duplicate();
    // "Caption" and "Extra"; a twin of the constructor's child would make three.
    ASSERT_EQ(framed_copy->get_child_count(), 2);
    EXPECT_EQ(framed_copy->get_node_as<Label>("Caption")->get_text(), "kept");
    EXPECT_NE(framed_copy->get_node_or_null(NodePath("Extra")), nullptr);
}
