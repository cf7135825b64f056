#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace orvo {

namespace {

// Links followed to the file they lead to, at most (as the kernel's own limit).
constexpr int kMaxLinkHops = 40;

QString decodeCp932(QByteArrayView bytes) {
    // windows-31j is ICU's name for Microsoft's CP932 table (① ～ and friends map as on Windows).
    QStringDecoder decoder("windows-31j");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

// What every new file gets: read and write for all, less what the user's umask takes away.
// The umask is read from /proc: setting it to read it would change it for every thread.
QFileDevice::Permissions newFilePermissions() {
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool ok = false;
            const uint value = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok) {
                mask = static_cast<mode_t>(value);
            }
        }
    }
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
        {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IRGRP, QFile::ReadGroup},
        {S_IWGRP, QFile::WriteGroup},
        {S_IROTH, QFile::ReadOther},
        {S_IWOTH, QFile::WriteOther}};
    for (const auto& [bit, permission] : bits) {
        if (mode & bit) {
            permissions |= permission;
        }
    }
    return permissions;
}

}  // namespace

QString decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(view.sliced(3));
    }
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        return decoder.decode(view.sliced(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        return text;
    }
    return decodeCp932(view);
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* lineStart = begin;
    for (const char16_t* p = begin; p != end; ++p) {
        // Most characters are neither CR nor LF; the one comparison keeps the loop tight.
        if (*p > u'\r' || (*p != u'\r' && *p != u'\n')) {
            continue;
        }
        lines.emplace_back(reinterpret_cast<const QChar*>(lineStart), p - lineStart);
        if (*p == u'\r' && p + 1 != end && p[1] == u'\n') {
            ++p;
        }
        lineStart = p + 1;
    }
    if (lineStart != end) {
        lines.emplace_back(reinterpret_cast<const QChar*>(lineStart), end - lineStart);
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return splitLines(decodeText(bytes));
}

QByteArray encodeLines(const QStringList& lines) {
    // One buffer sized for the worst case (3 bytes per UTF-16 unit), encoded in place.
    qsizetype units = 0;
    for (const QString& line : lines) {
        units += line.size() + 2;
    }
    QByteArray out(units * 3, Qt::Uninitialized);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char* p = out.data();
    for (const QString& line : lines) {
        p = encoder.appendToBuffer(p, line);
        *p++ = '\r';
        *p++ = '\n';
    }
    out.truncate(p - out.data());
    return out;
}

QString writeFailureReason(const QFileDevice& file) {
    const QString reason = file.errorString();
    if (file.error() == QFileDevice::NoError || reason.isEmpty() ||
        reason == QLatin1String("Unknown error")) {
        return QStringLiteral(
            "Not all of the file could be written: the disk is full or the "
            "file is too large.");
    }
    return reason;
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return {false, QStringLiteral("No file name was given.")};
    }
    // A link is followed: the file at the end of the chain is replaced, the links stay. A
    // dangling link names the file to create.
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        if (hops == kMaxLinkHops) {
            return {false, QStringLiteral("Too many levels of symbolic links.")};
        }
        target = QFileInfo(target).symLinkTarget();
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return {false, QStringLiteral("The folder %1 does not exist.").arg(folder)};
    }
    if (!QFileInfo(folder).isWritable()) {
        return {false, QStringLiteral("The folder %1 is not writable.").arg(folder)};
    }
    if (QFileInfo::exists(target) && !QFileInfo(target).isWritable()) {
        return {false, QStringLiteral("The file is not writable.")};
    }
    // The bytes go to a temporary file beside the target, which is renamed over the target only
    // once it is complete and on disk. Its name says what it is, so that one left behind by a
    // killed process can be told from the user's own files (removeInterruptedWrites).
    QTemporaryFile file(target + kInterruptedWriteMark + QStringLiteral("XXXXXX"));
    if (!file.open()) {
        return {false, file.errorString()};
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return {false, writeFailureReason(file)};
    }
    // A file system that cannot sync says so (EINVAL and the like); only a failed write-out counts.
    if (::fsync(file.handle()) != 0 && (errno == EIO || errno == ENOSPC || errno == EDQUOT)) {
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    }
    // The new file gets the old one's permissions, or those of any new file.
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(target) ? QFile::permissions(target) : newFilePermissions();
    if (permissions && !file.setPermissions(permissions)) {
        return {false, file.errorString()};
    }
    const QString temporaryName = file.fileName();  // the file is named here at the latest
    if (temporaryName.isEmpty()) {
        return {false, file.errorString()};
    }
    if (::rename(QFile::encodeName(temporaryName).constData(),
                 QFile::encodeName(target).constData()) != 0) {
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    }
    file.setAutoRemove(false);
    return {true, {}};
}

int removeInterruptedWrites(const QString& folder, const QStringList& fileNames) {
    QDir dir(folder);
    int removed = 0;
    for (const QString& name : fileNames) {
        const QStringList leftovers =
            dir.entryList({name + kInterruptedWriteMark + QStringLiteral("??????")},
                          QDir::Files | QDir::Hidden | QDir::CaseSensitive);
        for (const QString& leftover : leftovers) {
            removed += dir.remove(leftover) ? 1 : 0;
        }
    }
    return removed;
}

WriteResult writeTextLines(const QString& path, const QStringList& lines) {
    return writeFileAtomically(path, encodeLines(lines));
}

}  // namespace orvo
