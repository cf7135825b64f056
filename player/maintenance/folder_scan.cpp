#include "player/maintenance/folder_scan.h"

#include "common/track_path.h"
#include "common/wildcard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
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

enum class EntryKind { File, Folder, Other };

// What a folder entry is. Links count as what they point to, except that links to folders are
// not entered (so link loops cannot trap the scan); dangling links, devices, pipes and sockets
// are neither files nor folders.
EntryKind kindOf(int folderFd, const dirent& entry) {
    unsigned char type = entry.d_type;
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return EntryKind::Other;
        }
        type = IFTODT(status.st_mode);
    }
    switch (type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Folder;
        case DT_LNK:
            return fstatat(folderFd, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode)
                       ? EntryKind::File
                       : EntryKind::Other;
        default:
            return EntryKind::Other;
    }
}

// Matches file names, as the file system gives them, against the scan's file pattern with the
// rules of wildcardMatch. The common patterns are decided on the bytes without decoding the
// name: "*", and "*" followed by plain ASCII text (such as "*.mp3") when the name ends in ASCII.
// Everything else is decoded and goes through wildcardMatch.
class NameMatcher {
public:
    explicit NameMatcher(const QString& pattern) : pattern_(pattern) {
        if (pattern == u"*") {
            everything_ = true;
            return;
        }
        const QStringView rest = QStringView(pattern).mid(1);
        const bool plainAscii = std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c.unicode() < 0x80 && !QStringView(u"*?#[").contains(c);
        });
        if (pattern.startsWith(u'*') && plainAscii) {
            suffix_ = rest.toLatin1().toLower();
        }
    }

    bool matches(const char* name, size_t length) const {
        if (everything_) {
            return true;
        }
        if (!suffix_.isEmpty()) {
            // A non-ASCII character takes at least two bytes, so a shorter name has fewer
            // characters than the suffix.
            const auto size = static_cast<size_t>(suffix_.size());
            if (length < size) {
                return false;
            }
            const char* tail = name + (length - size);
            if (std::none_of(tail, tail + size, [](char c) { return (c & 0x80) != 0; })) {
                for (size_t i = 0; i < size; ++i) {
                    const char c = tail[i];
                    if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != suffix_[i]) {
                        return false;
                    }
                }
                return true;
            }
        }
        return wildcardMatch(
            QFile::decodeName(QByteArray::fromRawData(name, static_cast<qsizetype>(length))),
            pattern_);
    }

private:
    QString pattern_;
    bool everything_ = false;
    QByteArray suffix_;  // lower case
};

// The name as text, or nullopt when its bytes do not decode and encode back to themselves: a
// path made of such a name would not reach the file.
std::optional<QString> decodedName(const char* name, size_t length) {
    const QByteArray bytes = QByteArray::fromRawData(name, static_cast<qsizetype>(length));
    QString text = QFile::decodeName(bytes);
    const bool ascii = std::none_of(name, name + length, [](char c) { return (c & 0x80) != 0; });
    if (!ascii && QFile::encodeName(text) != bytes) {
        return std::nullopt;
    }
    return text;
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

class Scanner {
public:
    Scanner(const QString& filePattern, const FolderScanOptions& options)
        : options_(options),
          // "*.*" is the everything-pattern of the original platform, dotless names included.
          matcher_(filePattern == u"*.*" ? QStringLiteral("*") : filePattern) {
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

    // Stores the matching files of one folder and returns its subfolders in name order. A
    // folder that cannot be read counts as empty.
    bool scanOne(const QString& folder, QStringList& subfolders) {
        tell(folder);
        QStringList files;
        const std::unique_ptr<DIR, FolderCloser> dir(opendir(QFile::encodeName(folder)));
        while (dir) {
            if (cancelled()) {
                return false;
            }
            const dirent* entry = readdir(dir.get());
            if (entry == nullptr) {
                break;
            }
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) {
                continue;
            }
            const size_t length = std::strlen(name);
            const EntryKind kind = kindOf(dirfd(dir.get()), *entry);
            if (kind == EntryKind::Other ||
                (kind == EntryKind::File && !matcher_.matches(name, length))) {
                continue;
            }
            if (std::optional<QString> text = decodedName(name, length)) {
                (kind == EntryKind::Folder ? subfolders : files).append(std::move(*text));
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
    const NameMatcher matcher_;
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
