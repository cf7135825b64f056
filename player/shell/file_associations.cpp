/*
 * Makes the player the per-user default application for one of eight file types by writing files
 * under the XDG data and config folders. associate() writes the icons, the MIME package for the
 * types flagged ownType, the desktop entry and an updated mimeapps.list. It then starts the
 * refresh tools through the replaceable runTool_. desktopEntry() builds its Exec line with
 * desktopExecArgument(), which puts Exec quoting inside string-value escaping, and
 * withDefaultApplication() rewrites the mimeapps.list text line by line. Every target path is
 * built from folders_, which is fixed at construction.
 */
#include "player/shell/file_associations.h"

#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace orvo {

namespace {

// The order here is the button order, because associate(index) picks kTypes[index], so entry i
// must stay the type of button i. Only ovl and ovl2 set ownType, so only those two get a
// definition in the MIME package.
const std::array<AssociationType, kAssociationCount> kTypes = {{
    {"wav", ".wav", "WAV ファイル", 4, "audio/x-wav", false},
    {"mp3", ".mp3", "MP3 ファイル", 2, "audio/mpeg", false},
    {"mid", ".mid", "MID ファイル", 1, "audio/midi", false},
    {"wma", ".wma", "WMA ファイル", 5, "audio/x-ms-wma", false},
    {"avi", ".avi", "AVI ファイル", 0, "video/x-msvideo", false},
    {"mpg", ".mpg", "MPG ファイル", 3, "video/mpeg", false},
    {"ovl", ".ovl", "再生リスト", 6, "application/x-orvo-ovl", true},
    {"ovl2", ".ovl2", "拡張再生リスト", 7, "application/x-orvo-ovl2", true},
}};

// The desktop entry shows the music icon as the player's own.
constexpr int kApplicationIconType = 1;

const QString kMimePackageFile = QStringLiteral("orvo_p.xml");
const QByteArray kDefaultsGroup = "[Default Applications]";

// Escapes a desktop entry string value: backslash, and the control characters a line cannot hold.
QString escapeStringValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            // Example: a tab becomes the two characters backslash and t. Every other character,
            // non-ASCII included, is copied unchanged.
            case '\\':
                escaped += QLatin1String("\\\\");
                break;
            case '\n':
                escaped += QLatin1String("\\n");
                break;
            case '\t':
                escaped += QLatin1String("\\t");
                break;
            case '\r':
                escaped += QLatin1String("\\r");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Serves both XML text and attribute values: toHtmlEscaped() replaces <, >, & and the double
// quote, which covers both places.
QString escapeXml(const char* utf8) {
    return QString::fromUtf8(utf8).toHtmlEscaped();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // Missing parent folders are created first; if that fails, the && skips the write and the
    // result is false.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && writeFileAtomically(path, bytes);
}

bool isDefaultsGroup(const QByteArray& trimmedLine) {
    return trimmedLine == kDefaultsGroup;
}

// The key of a "key=value" line (trimmed), or empty for other lines.
QByteArray keyOf(const QByteArray& trimmedLine) {
    const qsizetype equals = trimmedLine.indexOf('=');
    // equals <= 0 drops lines with no '=' (-1) and lines that begin with it (0). A '#' line counts
    // as a comment even when it holds '='.
    if (equals <= 0 || trimmedLine.startsWith('#')) {
        return {};
    }
    return trimmedLine.left(equals).trimmed();
}

void startDetached(const QString& program, const QStringList& arguments) {
    // findExecutable() searches PATH, and only a program it finds is started, using the absolute
    // path it returned.
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty()) {
        QProcess::startDetached(found, arguments);
    }
}

QString xdgFolder(const char* variable, const QString& fallbackBelowHome) {
    const QString value = qEnvironmentVariable(variable);
    // A relative or empty variable is ignored, as the XDG base directory rules require, and the
    // default below the home folder is used instead.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

}  // namespace

const std::array<AssociationType, kAssociationCount>& associationTypes() {
    return kTypes;
}

QString associationIconName(const AssociationType& type) {
    return QStringLiteral("orvo_p-") + QString::fromLatin1(type.caption);
}

XdgFolders XdgFolders::fromEnvironment() {
    return {xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")),
            xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))};
}

QString desktopExecArgument(const QString& argument) {
    // Inside a quoted argument, ", `, $ and \ take a backslash; a literal % is written %%.
    QString quoted = QStringLiteral("\"");
    // Example: the path /opt/a$b%c leaves this loop as "/opt/a\$b%%c". escapeStringValue then
    // doubles the backslash, so the file holds "/opt/a\\$b%%c".
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
        if (c == QLatin1Char('%')) {
            quoted += QLatin1Char('%');
        }
    }
    quoted += QLatin1Char('"');
    // The key file's own escapes are undone before the Exec quoting is read.
    return escapeStringValue(quoted);
}

QByteArray withDefaultApplication(const QByteArray& mimeApps, const QString& mimeType,
                                  const QString& desktopId) {
    // Keys are matched case-insensitively through the lowered type, but the entry that is written
    // keeps mimeType's own spelling.
    const QByteArray type = mimeType.toUtf8().toLower();
    const QByteArray id = desktopId.toUtf8();

    QList<QByteArray> lines = mimeApps.split('\n');
    // split() leaves one empty element after a final newline and returns a single empty element
    // for empty input. Dropping it stops the join from adding a blank line, and the final newline
    // is put back after the join.
    if (mimeApps.isEmpty() || mimeApps.endsWith('\n')) {
        lines.removeLast();
    }

    // Find every entry of the type in a defaults group (duplicate groups merge when read) and
    // the place for a new entry: after the last non-blank line of the first defaults group.
    QList<qsizetype> entries;
    qsizetype insertAt = -1;
    bool inDefaults = false;
    bool firstDefaultsSeen = false;
    bool inFirstDefaults = false;
    // Example: for the lines [Default Applications], a=x;, a blank line and [Added Associations],
    // insertAt ends as 2. A new entry therefore lands before the blank separator.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        // A header line switches group. Entries are collected from every defaults group, but
        // inFirstDefaults stays true only inside the first one.
        if (trimmed.startsWith('[')) {
            inDefaults = isDefaultsGroup(trimmed);
            inFirstDefaults = inDefaults && !firstDefaultsSeen;
            if (inFirstDefaults) {
                firstDefaultsSeen = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (inFirstDefaults && !trimmed.isEmpty()) {
            insertAt = i + 1;
        }
        if (inDefaults && keyOf(trimmed).toLower() == type) {
            entries.append(i);
        }
    }

    // Our ID leads the list, and each earlier ID follows once, in the order it was met.
    QByteArray value = id + ';';
    for (const qsizetype i : entries) {
        const QByteArray trimmed = lines[i].trimmed();
        // Example: audio/mpeg=vlc.desktop;orvo_p.desktop; with the ID orvo_p.desktop yields
        // orvo_p.desktop;vlc.desktop;. Empty parts and our own ID are skipped.
        for (const QByteArray& part : trimmed.mid(trimmed.indexOf('=') + 1).split(';')) {
            const QByteArray other = part.trimmed();
            if (!other.isEmpty() && other != id && !value.split(';').contains(other)) {
                value += other + ';';
            }
        }
    }
    const QByteArray entry = mimeType.toUtf8() + '=' + value;

    // The first matching line is replaced in place. The other matches are removed from the back,
    // so the indices still to be removed keep pointing at the right lines.
    if (!entries.isEmpty()) {
        lines[entries.first()] = entry;
        for (qsizetype k = entries.size() - 1; k >= 1; --k) {
            lines.removeAt(entries[k]);
        }
    } else if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) {
            lines.append(QByteArray());
        }
        lines.append(kDefaultsGroup);
        lines.append(entry);
    }
    return lines.join('\n') + '\n';
}

FileAssociations::FileAssociations(QString playerExecutable, XdgFolders folders)
    : executable_(std::move(playerExecutable)),
      folders_(std::move(folders)),
      runTool_(&startDetached) {}

QString FileAssociations::desktopEntryPath() const {
    return folders_.dataHome + QStringLiteral("/applications/") + kDesktopFileId;
}

QString FileAssociations::mimeAppsPath() const {
    return folders_.configHome + QStringLiteral("/mimeapps.list");
}

QString FileAssociations::mimePackagePath() const {
    return folders_.dataHome + QStringLiteral("/mime/packages/") + kMimePackageFile;
}

QString FileAssociations::iconFolder() const {
    return folders_.dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes");
}

QByteArray FileAssociations::desktopEntry() const {
    // QFileInfo resolves a relative program path against the current working folder at the time of
    // the call.
    const QString executable = QFileInfo(executable_).absoluteFilePath();
    QString mimeTypes;
    // Every type is listed in MimeType, not only the one being associated.
    for (const AssociationType& type : kTypes) {
        mimeTypes += QString::fromLatin1(type.mimeType) + QLatin1Char(';');
    }
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Orvo Player Kalo"),
        QStringLiteral("GenericName=Music Player"),
        QStringLiteral("Comment=Plays music and movies and shows their lyrics"),
        QStringLiteral("TryExec=") + escapeStringValue(executable),
        QStringLiteral("Exec=") + desktopExecArgument(executable) + QStringLiteral(" %f"),
        QStringLiteral("Icon=") + associationIconName(kTypes[kApplicationIconType]),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=AudioVideo;Audio;Player;"),
        QStringLiteral("MimeType=") + mimeTypes,
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QByteArray FileAssociations::ownTypesPackage() {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    // Each own type is declared a subclass of text/plain, with a glob on its extension such as
    // *.ovl.
    for (const AssociationType& type : kTypes) {
        if (!type.ownType) {
            continue;
        }
        xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(escapeXml(type.mimeType));
        xml += QStringLiteral("    <comment>%1</comment>\n").arg(escapeXml(type.description));
        xml += QStringLiteral("    <sub-class-of type=\"text/plain\"/>\n");
        xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(associationIconName(type));
        xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(escapeXml(type.extension));
        xml += QStringLiteral("  </mime-type>\n");
    }
    xml += QStringLiteral("</mime-info>\n");
    return xml.toUtf8();
}

// index chooses only the type given in mimeapps.list; the icons, package and desktop entry are the
// same for every index.
bool FileAssociations::associate(int index) {
    if (index < 0 || index >= kAssociationCount) {
        return false;
    }
    // Each step is written as step && ok, so the step runs first and an earlier failure never
    // skips it.
    bool ok = writeIcons();
    ok = writeFile(mimePackagePath(), ownTypesPackage()) && ok;
    ok = writeFile(desktopEntryPath(), desktopEntry()) && ok;

    // A list that exists but cannot be read is left alone rather than replaced by our one line.
    QFile mimeApps(mimeAppsPath());
    // A missing list counts as empty, so withDefaultApplication creates the defaults group. An
    // existing list is read whole before the atomic rewrite.
    if (!mimeApps.exists() || mimeApps.open(QIODevice::ReadOnly)) {
        const QByteArray before = mimeApps.isOpen() ? mimeApps.readAll() : QByteArray();
        mimeApps.close();
        const QByteArray after = withDefaultApplication(
            before, QString::fromLatin1(kTypes[index].mimeType), kDesktopFileId);
        ok = writeFile(mimeAppsPath(), after) && ok;
    } else {
        ok = false;
    }

    // Runs even after a failed write, so the files that were written are still picked up.
    refreshDatabases();
    return ok;
}

bool FileAssociations::writeIcons() const {
    bool ok = true;
    for (const AssociationType& type : kTypes) {
        const QString name = associationIconName(type) + QStringLiteral(".svg");
        QFile resource(QStringLiteral(":/orvo/icons/") + name);
        // When the bundled resource cannot be opened, the && skips writing that icon and marks the
        // result failed. The loop then goes on with the next type.
        ok = resource.open(QIODevice::ReadOnly) &&
             writeFile(iconFolder() + QLatin1Char('/') + name, resource.readAll()) && ok;
    }
    return ok;
}

void FileAssociations::refreshDatabases() const {
    // Both database tools are pointed only at the per-user folders below dataHome.
    runTool_(QStringLiteral("update-desktop-database"),
             {QStringLiteral("-q"), folders_.dataHome + QStringLiteral("/applications")});
    runTool_(QStringLiteral("update-mime-database"), {folders_.dataHome + QStringLiteral("/mime")});
    // A theme folder with a cache is read from the cache only, so the cache must learn the icons.
    const QString hicolor = folders_.dataHome + QStringLiteral("/icons/hicolor");
    if (QFileInfo::exists(hicolor + QStringLiteral("/icon-theme.cache"))) {
        // -f forces the rebuild, -t skips the check for an index.theme and -q keeps the tool
        // quiet.
        runTool_(QStringLiteral("gtk-update-icon-cache"),
                 {QStringLiteral("-f"), QStringLiteral("-t"), QStringLiteral("-q"), hicolor});
    }
}

}  // namespace orvo
