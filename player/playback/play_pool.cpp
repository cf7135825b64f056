/*
 * Builds a mode's shuffle pool by filtering the track paths, either by the current track's folder
 * or by membership in the program.
 */
#include "player/playback/play_pool.h"

#include "common/track_path.h"
#include "player/library/play_mode.h"
#include "player/library/program_entry.h"
#include "player/library/program_list.h"

#include <vector>

namespace orvo {

QStringList buildPool(int mode, const QStringList& paths, int current, const ProgramList& program) {
    const int count = static_cast<int>(paths.size());
    QStringList pool;
    switch (mode) {
        case kShuffleOne:
            return paths;
        case kShuffleOneInCd: {
            // The folder filter needs a current track; with none, or an out-of-range index, the
            // pool is empty.
            if (current < 0 || current >= count) {
                return {};
            }
            const QString& here = paths.at(current);
            for (const QString& path : paths) {
                // The current track matches itself, so it is in the pool too.
                if (inSameFolder(path, here)) {
                    pool.append(path);
                }
            }
            return pool;
        }
        case kShuffleOneInProgram:
            for (const QString& entry : program.entries()) {
                if (const auto index = programEntryTrackIndex(entry, count)) {
                    // A track named by two entries is appended once per entry.
                    pool.append(paths.at(*index));
                }
            }
            return pool;
        case kShuffleOneOutOfProgram: {
            // The flags are set once per track, so a track named by several entries is still left
            // out only once.
            std::vector<bool> inProgram(count, false);
            for (const QString& entry : program.entries()) {
                if (const auto index = programEntryTrackIndex(entry, count)) {
                    inProgram[*index] = true;
                }
            }
            for (int i = 0; i < count; ++i) {
                if (!inProgram[i]) {
                    pool.append(paths.at(i));
                }
            }
            return pool;
        }
        default:
            return {};
    }
}

}  // namespace orvo
