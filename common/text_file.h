#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// Decodes the bytes of a text file: a UTF-8 BOM is skipped, UTF-16 with a BOM is honoured,
// valid UTF-8 is read as UTF-8 and anything else as CP932 (Shift-JIS as written by the
// original Windows version), so old files keep their Japanese names.
QString decodeText(const QByteArray& bytes);

// Splits text into lines. A line ends at CR, LF or CR LF; a last line without an end is kept;
// an empty line is an empty entry; a final line end does not start another line.
QStringList splitLines(QStringView text);

// Reads a whole text file as lines (decodeText + splitLines). nullopt when it cannot be read.
std::optional<QStringList> readTextLines(const QString& path);

struct WriteResult {
    bool ok = false;
    QString error;  // a human-readable reason when !ok
    explicit operator bool() const { return ok; }
};

// Writes lines as UTF-8 without BOM, each ending in CR LF. The file is replaced atomically:
// on any failure (full disk, read-only folder, crash) the previous file stays as it was.
WriteResult writeTextLines(const QString& path, const QStringList& lines);

// Writes raw bytes with the same atomic replacement: a temporary file beside the target, synced
// to disk, then renamed over it (a link is followed and stays a link).
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// What the temporary file of an atomic write is called: "<name>.saving-XXXXXX".
inline const QString kInterruptedWriteMark = QStringLiteral(".saving-");

// Removes what interrupted atomic writes of `fileNames` left in `folder`: temporary files
// "<name>.saving-XXXXXX" that were never renamed into place. Only a process that alone writes
// those files may call this (another could be writing one right now). Returns how many.
int removeInterruptedWrites(const QString& folder, const QStringList& fileNames);

// Why writing to a file failed, for the user. A write cut short by a full disk or the file size
// limit leaves Qt without a system error to report ("Unknown error"); the likely causes are
// named instead.
QString writeFailureReason(const QFileDevice& file);

// Encodes lines as the bytes writeTextLines writes.
QByteArray encodeLines(const QStringList& lines);

}  // namespace orvo
