#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

inline const QString kSettingsFile = QStringLiteral("orvo_p.ini");
inline constexpr int kSettingsLineCount = 21;

// The player's settings as kept in orvo_p.ini: 21 keyless lines in a fixed order. Toggle
// states are kept as their menu captions ("Scan ON", "Always Top OFF"), as the file stores
// them. Geometry is in twips.
struct PlayerSettings {
    int currentIndex = -1;                                 // line 1
    int playMode = 0;                                      // line 2
    int programIndex = -1;                                 // line 3
    QString PicFT;                                         // line 4: skin picture
    qint32 DefCol = 16777215;                              // line 5: lyric colour (white)
    QString MnuLyric = QStringLiteral("Lyric ON");         // line 6
    QString MnuTitle = QStringLiteral("Title Scroll ON");  // line 7
    QString SearchFOLD;                                    // line 8
    int volume = 0;                                        // line 9: -3000..0
    QString SearchWORD;                                    // line 10
    QString Mnuscan = QStringLiteral("Scan OFF");          // line 11
    QString LW;                                            // line 12: "True" / "False"
    QString CpyFOLD;                                       // line 13
    int LWTop = 0;                                         // line 14
    int LWLeft = 0;                                        // line 15
    int LWWidth = 9000;                                    // line 16
    int LWHeight = 6500;                                   // line 17
    QString AddovlFOLD;                                    // line 18
    QString Mnualway = QStringLiteral("Always Top OFF");   // line 19
    QString FileDrop = QStringLiteral("search");           // line 20
    bool ADVMODE = false;                                  // line 21

    // The first-run values: the user's music folder for searches and scans, a "MY CD" folder
    // in it for copies, and ~/mybest.ovl for the add-to-list file.
    static PlayerSettings firstRunDefaults();

    // The 21 lines, numbers as plain decimal text.
    QStringList toLines() const;
};

// Parses the settings lines. nullopt when a line is missing or a number line is not a number
// (start-up then takes the first-run path). Unknown words are kept as they are; their meaning
// is decided where they are used ("*ON", "*OFF", "*SKIN", "*Lyric" tests).
std::optional<PlayerSettings> parseSettings(const QStringList& lines);

// Reads orvo_p.ini as lines; nullopt when it cannot be read.
std::optional<QStringList> readSettingsLines(const QString& programFolder);
WriteResult writeSettings(const QString& programFolder, const PlayerSettings& settings);

// Desktop folders standing in for the original's fixed Windows folders.
QString defaultMusicFolder();

// True for a caption that ends in "ON" (the stored toggle captions), case ignored.
bool captionIsOn(const QString& caption);

}  // namespace orvo
