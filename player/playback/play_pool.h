#pragma once

#include <QStringList>

namespace orvo {

class ProgramList;

// The shuffle pool a play mode draws from, built when the mode is chosen:
// "SHUFFLE 1" every track; "SHUFFLE 1 IN CD" the tracks directly in the current track's folder;
// "SHUFFLE 1 IN PRG" the program's tracks in program order (numbers naming no track are left
// out); "SFL 1 OUT PRG" every track not in the program; other modes none. Paths keep list order.
QStringList buildPool(int mode, const QStringList& paths, int current, const ProgramList& program);

}  // namespace orvo
