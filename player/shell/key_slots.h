#pragma once

#include <QStringView>

#include <array>

namespace orvo {

// What a key slot runs. The order is the slot order of the key bindings.
enum class KeyCommand {
    FolderStart,
    Back,
    PlayPause,
    Stop,
    Forward,
    Next,
    NextFolder,
    TrackNumber,
    Config,
    PlayModeStep,
    OpenFolder,
    VolumeUp,
    VolumeDown,
    Quit,
    IntroScan,
    ListWindow,
    CopyToFolder,
    PopupList,
    PopupOption,
    PopupDirectory,
    PopupProgram,
    AddToList,
    AlwaysOnTop,
    ToTray,
};

// How a command reaches the main window: a command behaves exactly as if its control had been
// used, so the window runs the handler of the control named by the slot.
enum class KeyTarget {
    Button,        // click of a button
    Label,         // click of a label
    MenuCommand,   // trigger of a menu entry
    MenuPopup,     // the menu pops up at the mouse pointer
    PlayModeList,  // the play-mode list steps to its next entry (nextPlayModeIndex)
    VolumeBar,     // the volume bar steps by kVolumeKeyStep (steppedVolume)
    Window,        // the main window closes, running the normal shut-down
};

struct KeySlot {
    KeyCommand command;
    QStringView caption;  // the caption of the slot's label in the configuration dialog
    int defaultCode;      // character code bound on first run
    KeyTarget target;
    const char* objectName;  // the control the command acts on
};

inline constexpr int kKeySlotCount = 24;

// The 24 slots in slot order: slot i is keySlots()[i] and runs command KeyCommand(i).
const std::array<KeySlot, kKeySlotCount>& keySlots();

}  // namespace orvo
