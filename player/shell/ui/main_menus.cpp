/*
 * Holds the main window's menus as one static tree of MenuEntry values and turns any entry of that
 * tree into real Qt menus. mainMenuTree builds the tree on its first call and returns the same
 * object afterwards. buildMenu walks one entry recursively: an empty object name becomes a
 * separator, an entry with children becomes a sub-menu, and anything else becomes a plain action.
 * Object names are copied onto menus, their menu actions and leaf actions, so callers can find any
 * of them by name later.
 */
#include "player/shell/ui/main_menus.h"

#include <QMenu>

namespace orvo {

namespace {

// A leaf entry: the Latin-1 name becomes the object name, and the empty child list makes buildMenu
// turn it into an action.
MenuEntry item(const char* name, const QString& caption) {
    return {QString::fromLatin1(name), caption, {}};
}

// Every field is empty; the empty object name is what buildMenu reads as a separator.
MenuEntry separator() {
    return {};
}

}  // namespace

const std::vector<MenuEntry>& mainMenuTree() {
    // A function-local static is initialised once, on the first call, and the returned reference
    // stays valid for the rest of the program. Several Command Panel items have empty captions,
    // but their object names are not empty, so they still become actions.
    static const std::vector<MenuEntry> tree = {
        {"Mnuoption",
         "OPTION",
         {{"Mnumovie",
           "Movie Size",
           {item("Mnu2x", "2x size"), item("Mnudefsize", "Default size"),
            item("Mnuhalf", "1/2 size"), item("Mnufull", "Full Screen OFF")}},
          item("Mnuscan", "Scan OFF"),
          item("MnuLW", "List Window"),
          item("Mnualway", "Always Top OFF"),
          item("Mnutask", "to Task Tray"),
          item("Mnucheck", "Check new version..."),
          item("Mnuconfig", "Config")}},
        {"Mnufile",
         "LIST",
         {item("Mnuls", "LIST SORT"), item("Mnusave", "SAVE"), item("Mnusave2", "SAVE with OVL2"),
          item("Mnuload", "LOAD"), item("Mnudel", "DELETE 1"), item("Mnudelcd", "DELETE CD"),
          item("Mnuclear", "CLEAR")}},
        {"Mnudir",
         "DIRECTORY",
         {item("Mnuopendir", "OPEN DIR"), item("Mnuopentext", "OPEN TEXT"),
          item("Mnuopenolr", "OPEN OLR"), item("MnuCpydir", "COPY 2 DIR"),
          item("Mnuaddovl", "ADD 2 OVL"), item("Mnuaddcdovl", "ADD CD 2 OVL")}},
        {"Mnupro",
         "PROGRAM",
         {item("Mnuproadd1", "ADD 1"), item("Mnuproaddcd", "ADD CD"), item("Mnuproadd", "ADD ALL"),
          item("Mnuprodel", "DELETE"), item("Mnuproclear", "CLEAR"), item("Mnuovl", "-> OVL")}},
        {"Mnucmd",
         "Command Panel",
         {item("Mnutasktitle", ""), item("Mnutaskfold", ""), item("Mnutasklyric", ""), separator(),
          item("MnuReturn", QStringLiteral("元のサイズに戻す")), separator(),
          item("Mnurecd", QStringLiteral("フォルダ頭出し")),
          item("MnuRe", QStringLiteral("１曲前へ")),
          item("Mnuplay", QStringLiteral("再生・一時停止")),
          item("Mnustop", QStringLiteral("停止")), item("Mnufor", QStringLiteral("１曲次へ")),
          item("Mnunext", QStringLiteral("次の曲へ")),
          item("Mnuforcd", QStringLiteral("次のフォルダへ")), separator(),
          item("Mnuexit", QStringLiteral("終了"))}},
    };
    return tree;
}

QMenu* buildMenu(const MenuEntry& entry, QWidget* parent) {
    auto* menu = new QMenu(entry.caption, parent);
    menu->setObjectName(entry.objectName);
    // The sub-menu's own action carries the name as well, so a search over a parent menu's actions
    // also finds the sub-menu under that name.
    menu->menuAction()->setObjectName(entry.objectName);
    for (const MenuEntry& child : entry.entries) {
        // This test comes first, so an entry with an empty name is a separator even if it has a
        // caption or children.
        if (child.objectName.isEmpty()) {
            menu->addSeparator();
        } else if (!child.entries.empty()) {
            // The sub-menu is parented to this menu, so findChildren on the root menu reaches
            // every nested level.
            menu->addMenu(buildMenu(child, menu));
        } else {
            QAction* action = menu->addAction(child.caption);
            action->setObjectName(child.objectName);
        }
    }
    return menu;
}

}  // namespace orvo
