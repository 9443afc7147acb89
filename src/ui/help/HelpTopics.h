#pragma once
// Which section of the user's guide tells about a control or a menu item, and
// the one line that the item's status tip and tooltip say of it. One table,
// so that the context help, the tips and the test that every named section
// exists in the guide read the same facts.
#include <span>
#include <string_view>

namespace ui::help {

struct Topic {
    // The control's, window's, menu's or action's objectName.
    std::string_view name;
    // A heading of the Ukrainian guide, word for word.
    std::string_view section;
    // One line: what the menu item does. Empty for a control, which the
    // window shows without a tooltip.
    std::string_view tip;
};

std::span<const Topic> topics();

// The row of that objectName; nullptr if none.
const Topic *topicOf(std::string_view name);

// The guide's first section, where F1 opens it when nothing more precise is
// known.
inline constexpr std::string_view firstSection = "Перші кроки";

} // namespace ui::help
