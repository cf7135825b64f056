#pragma once

#include <QString>

#include <vector>

class QMenu;
class QWidget;

namespace orvo {

// One entry of the main window's menu tree: an action (or a sub-menu when it has entries),
// or a separator when the object name is empty.
struct MenuEntry {
    QString objectName;
    QString caption;
    std::vector<MenuEntry> entries;
};

// The pop-up menus of the main window ("OPTION", "LIST", "DIRECTORY", "PROGRAM" and the
// tray's "Command Panel"), with their object names and exact captions, in display order.
const std::vector<MenuEntry>& mainMenuTree();

// Builds a menu (and its sub-menus and actions, each with its object name) under `parent`.
QMenu* buildMenu(const MenuEntry& entry, QWidget* parent);

}  // namespace orvo
