#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace orvo {

// A scan collects at most this many paths; one more found file fails the scan.
inline constexpr int kFolderScanLimit = 65536;

// Reported through FolderScanOptions::report when the scan finds more files than its limit.
inline const QString kScanOverflowMessage = QStringLiteral("ファイル名バッファオーバー");

// The text before every progress location in the search frame's caption.
inline const QString kScanProgressPrefix = QStringLiteral("ファイル検索中...  ");

struct FolderScanOptions {
    bool recursive = true;
    int limit = kFolderScanLimit;
    // Told the folder or file being looked at (folder text + name). The first call comes at
    // once, later ones at most once per progressInterval (zero: for every folder and file).
    std::function<void(const QString& location)> progress;
    std::chrono::milliseconds progressInterval{50};
    // Told a message for the user when the scan stops on a full buffer (kScanOverflowMessage).
    std::function<void(const QString& message)> report;
    // When it becomes true the scan stops soon after, as failed and without a message.
    const std::atomic_bool* cancel = nullptr;
};

struct FolderScanResult {
    bool completed = false;
    QStringList paths;  // also the paths found before a failure
};

// A search pattern split into its folder (up to and including the last "/" or "\") and its
// file pattern ("*.*" when nothing follows the separator).
struct ScanPattern {
    QString folder;
    QString filePattern;
};

// nullopt when the pattern holds no separator.
std::optional<ScanPattern> splitScanPattern(QStringView pattern);

// The pattern of the file search for a folder field and an extension: "/m/*.mp3" for "/m" or
// "/m/" and "mp3". A field ending in "\" is taken as ending in a separator too.
QString fileSearchPattern(const QString& folder, const QString& extension);

// Collects the files under a folder whose names match the file pattern (wildcardMatch, so case
// is ignored; "*.*" matches every name, also names without a dot). Hidden files count. Each
// path is the folder text followed by the name, so a folder typed with a trailing separator
// gives no doubled one.
//
// Order: the files of a folder, sorted by name (case ignored), then each subfolder in name
// order with everything below it, depth first. Symbolic links to folders are not entered, so
// link loops cannot trap the scan; links to files are listed like files. Subfolders that
// cannot be read are skipped.
//
// Fails (completed false, no message) when the folder does not exist or is not a folder, and
// when cancelled. Fails with kScanOverflowMessage through `report` when more than `limit` files
// match; the first `limit` paths are kept. Runs on the calling thread; every callback is called
// there too.
FolderScanResult scanFolder(const QString& folder, const QString& filePattern,
                            const FolderScanOptions& options = {});

// Scans a pattern as split by splitScanPattern; a pattern without a separator fails at once.
FolderScanResult scanPattern(QStringView pattern, const FolderScanOptions& options = {});

}  // namespace orvo
