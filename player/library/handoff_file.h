#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace orvo {

// file.ini: how a second start of the player hands its command line to the running one. The
// file keeps its one-line format (a non-empty line is a command line to apply; one empty
// line means nothing to do), but every read-and-reset and every write happens under a lock
// file shared by both sides, and a writer that finds a line not yet taken waits for the
// running player to take it instead of overwriting it. So no hand-off is lost, even when many
// files are opened from the desktop at once.
class HandoffFile {
public:
    explicit HandoffFile(const QString& programFolder);

    // Writes `line`, first waiting while an earlier line is still pending and a player is there
    // to take it: at most `maxWait` after the file last changed, so that many starts at once
    // wait their turn behind a player that is taking lines. Returns false when the file could
    // not be written.
    bool post(const QString& line, std::chrono::milliseconds maxWait = std::chrono::seconds(5));

    // Takes the pending line (empty when there is none) and leaves the file holding one empty
    // line. nullopt when the lock is busy right now (try again shortly); empty as well when the
    // folder does not let the lock be made (read-only), as nothing can be handed over there.
    std::optional<QString> take();

    // True when the file holds exactly one empty line: nothing to take.
    bool isEmptyLine() const;

    // Leaves the file holding one empty line (a line applied at start-up is not applied again).
    void markTaken();

    const QString& path() const { return path_; }

private:
    QString pendingLine() const;
    bool playerMayTakeIt() const;

    QString folder_;
    QString path_;
    QString lockPath_;
};

// The name of the running player's single-instance lock in the program folder.
inline const QString kInstanceLockFile = QStringLiteral("orvo_p.lock");

}  // namespace orvo
