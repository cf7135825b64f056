#include "player/maintenance/folder_scan.h"

#include "common/track_path.h"
#include "common/wildcard.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace orvo {

namespace {

bool endsWithSeparator(QStringView text) {
    return !text.isEmpty() && isPathSeparator(text.back());
}

// Case-insensitive name order; names differing only in case keep a fixed order.
bool lessByName(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

class Scanner {
public:
    Scanner(const QString& filePattern, const FolderScanOptions& options)
        : options_(options),
          // "*.*" is the everything-pattern of the original platform, dotless names included.
          pattern_(filePattern == u"*.*" ? QStringLiteral("*") : filePattern) {
        clock_.start();
    }

    bool run(const QString& root) {
        // Folders still to scan, the next one last; each is a folder text ending in "/".
        std::vector<QString> pending{root};
        while (!pending.empty()) {
            const QString folder = std::move(pending.back());
            pending.pop_back();
            QStringList subfolders;
            if (!scanOne(folder, subfolders)) {
                return false;
            }
            if (!options_.recursive) {
                return true;
            }
            for (auto it = subfolders.crbegin(); it != subfolders.crend(); ++it) {
                pending.push_back(folder + *it + u'/');
            }
        }
        return true;
    }

    QStringList paths;

private:
    bool cancelled() const {
        return options_.cancel != nullptr && options_.cancel->load(std::memory_order_relaxed);
    }

    void tell(const QString& location) {
        if (!options_.progress) {
            return;
        }
        if (told_ && clock_.elapsed() < options_.progressInterval.count()) {
            return;
        }
        told_ = true;
        clock_.restart();
        options_.progress(location);
    }

    // Stores the matching files of one folder and returns its subfolders in name order.
    bool scanOne(const QString& folder, QStringList& subfolders) {
        tell(folder);
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            if (cancelled()) {
                return false;
            }
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString name = info.fileName();
            if (info.isDir()) {
                if (!info.isSymLink()) {
                    subfolders.append(name);
                }
            } else if (wildcardMatch(name, pattern_)) {
                files.append(name);
            }
        }
        std::sort(files.begin(), files.end(), lessByName);
        std::sort(subfolders.begin(), subfolders.end(), lessByName);
        for (const QString& name : std::as_const(files)) {
            if (paths.size() >= options_.limit) {
                if (options_.report) {
                    options_.report(kScanOverflowMessage);
                }
                return false;
            }
            paths.append(folder + name);
            tell(paths.back());
        }
        return !cancelled();
    }

    const FolderScanOptions& options_;
    const QString pattern_;
    QElapsedTimer clock_;
    bool told_ = false;
};

}  // namespace

std::optional<ScanPattern> splitScanPattern(QStringView pattern) {
    const auto separator = std::find_if(pattern.rbegin(), pattern.rend(), isPathSeparator);
    if (separator == pattern.rend()) {
        return std::nullopt;
    }
    const qsizetype cut = pattern.size() - (separator - pattern.rbegin());
    ScanPattern split{pattern.left(cut).toString(), pattern.mid(cut).toString()};
    if (split.filePattern.isEmpty()) {
        split.filePattern = QStringLiteral("*.*");
    }
    return split;
}

QString fileSearchPattern(const QString& folder, const QString& extension) {
    const QString glob = endsWithSeparator(folder) ? QStringLiteral("*.") : QStringLiteral("/*.");
    return folder + glob + extension;
}

FolderScanResult scanFolder(const QString& folder, const QString& filePattern,
                            const FolderScanOptions& options) {
    const QFileInfo root(folder);
    if (folder.isEmpty() || !root.isDir()) {
        return {};
    }
    Scanner scanner(filePattern, options);
    const bool completed = scanner.run(endsWithSeparator(folder) ? folder : folder + u'/');
    return {completed, std::move(scanner.paths)};
}

FolderScanResult scanPattern(QStringView pattern, const FolderScanOptions& options) {
    const std::optional<ScanPattern> split = splitScanPattern(pattern);
    if (!split) {
        return {};
    }
    return scanFolder(split->folder, split->filePattern, options);
}

}  // namespace orvo
