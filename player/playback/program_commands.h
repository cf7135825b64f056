#pragma once

#include <QString>

#include <functional>

namespace orvo {

class ProgramList;
class TrackList;

// The "PROGRAM" menu's commands. Each add command does nothing without a current track.

// "ADD 1": the current track's number.
bool addCurrentToProgram(const TrackList& tracks, ProgramList& program);
// "ADD CD": every track lying directly in the current track's folder (folder names compared
// as plain text, case ignored; tracks of sibling folders with similar names are not taken).
// Returns how many entries were added.
int addCdToProgram(const TrackList& tracks, ProgramList& program);
// "ADD ALL": every track's number, merged with the entries already there.
int addAllToProgram(const TrackList& tracks, ProgramList& program);
// "DELETE": removes the selected entry, if any.
bool deleteProgramEntry(ProgramList& program);
// "CLEAR": asks "Are you sure?" titled "Program Clear"; empties the program on OK.
bool clearProgram(ProgramList& program, const std::function<bool(const QString& title)>& confirm);

}  // namespace orvo
