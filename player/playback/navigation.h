#pragma once

#include <QStringList>

#include <functional>

namespace orvo {

class RandomSource;

// Where each movement command lands in the track list. Every function takes the list and the
// current index (-1 = none) and returns the index to select, or -1 to select nothing. CDs are
// told apart by folder name only (case ignored), so two neighbouring folders of the same name
// count as one.
namespace navigation {

// How far the folder commands scan before giving up on finding a folder boundary.
inline constexpr int kNextFolderLookAhead = 81;
inline constexpr int kFolderStartLookBack = 80;

// One forward, wrapping from the last track to the first; with nothing selected, the first.
int forward(int current, int count);
// One back, wrapping from the first track to the last; with nothing selected, the first.
int back(int current, int count);

// The first track of the next folder. `leavingCd` is the CD of the track current when the
// command started. From the last folder it wraps to entry 0; a folder of more than 81 tracks
// moves 81 entries on from the track after the current one.
int nextFolder(const QStringList& paths, int current, const QString& leavingCd);

// The first track of the current folder; from a folder's first track, the first track of the
// previous folder; from entry 0, the first track of the last folder.
int folderStart(const QStringList& paths, int current);

// "REPEAT CD": the next track, or back to the start of the folder when the next one is in
// another folder.
int repeatCd(const QStringList& paths, int current, const QString& currentCd);

// "SHUFFLE CD": the next track within a folder; on entering a new folder, jump on by a random
// number (1 to 20) of further folders, landing on a folder's first track, or on entry 0 when
// the end of the list is reached.
int shuffleCd(const QStringList& paths, int current, const QString& currentCd,
              RandomSource& random);

// Repeats `step` while the track it lands on is in the program, at most one full round of the
// list; -1 when every candidate is in the program.
int skipProgramTracks(int count, int start, const std::function<int(int)>& step,
                      const std::function<bool(int)>& inProgram);

}  // namespace navigation

}  // namespace orvo
