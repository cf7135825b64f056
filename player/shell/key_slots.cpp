/*
 * Holds the fixed table of the 24 key slots, each tying a command to its dialog caption, its
 * first-run key code and the control the main window acts on.
 */
#include "player/shell/key_slots.h"

namespace orvo {

const std::array<KeySlot, kKeySlotCount>& keySlots() {
    using C = KeyCommand;
    using T = KeyTarget;
    // Defaults: the numeric keypad characters, Escape, and z x c v a s d.
    static const std::array<KeySlot, kKeySlotCount> kSlots{{
        {C::FolderStart, u"フォルダ頭出し", '1', T::Button, "Recdbtn"},
        {C::Back, u"１曲前へ", '2', T::Button, "Rebtn"},
        {C::PlayPause, u"再生・一時停止", '3', T::Button, "Playbtn"},
        {C::Stop, u"停止", '4', T::Button, "Stopbtn"},
        {C::Forward, u"１曲次へ", '5', T::Button, "Forbtn"},
        {C::Next, u"次の曲へ", '6', T::Button, "Nextbtn"},
        {C::NextFolder, u"次のフォルダへ", '7', T::Button, "Forcdbtn"},
        {C::TrackNumber, u"曲番号指定", '8', T::Label, "Label1"},
        {C::Config, u"設定ウインドウ", '9', T::MenuCommand, "Mnuconfig"},
        {C::PlayModeStep, u"再生オプション", '0', T::PlayModeList, "OptionCombo"},
        {C::OpenFolder, u"フォルダを開く", '.', T::MenuCommand, "Mnuopendir"},
        {C::VolumeUp, u"音量＋", '+', T::VolumeBar, "VolumeScr"},
        {C::VolumeDown, u"音量－", '-', T::VolumeBar, "VolumeScr"},
        {C::Quit, u"ソフト終了", 27, T::Window, "Form1"},
        {C::IntroScan, u"イントロ再生", '*', T::MenuCommand, "Mnuscan"},
        {C::ListWindow, u"再生リスト表示", '/', T::MenuCommand, "MnuLW"},
        {C::CopyToFolder, u"フォルダにコピー", 13, T::MenuCommand, "MnuCpydir"},
        {C::PopupList, u"LIST", 'z', T::MenuPopup, "Mnufile"},
        {C::PopupOption, u"OPTION", 'x', T::MenuPopup, "Mnuoption"},
        {C::PopupDirectory, u"DIRECTORY", 'c', T::MenuPopup, "Mnudir"},
        {C::PopupProgram, u"PROGRAM", 'v', T::MenuPopup, "Mnupro"},
        {C::AddToList, u"OVLに追加", 'a', T::MenuCommand, "Mnuaddovl"},
        {C::AlwaysOnTop, u"常に手前に", 's', T::MenuCommand, "Mnualway"},
        {C::ToTray, u"アイコン化", 'd', T::MenuCommand, "Mnutask"},
    }};
    return kSlots;
}

}  // namespace orvo
