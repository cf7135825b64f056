#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

namespace orvo {

// One file type of the association buttons (`Kanren`0 … 7).
struct AssociationType {
    const char* caption;      // the button's caption, "wav"
    const char* extension;    // ".wav"
    const char* description;  // UTF-8, "WAV ファイル"; the comment of the player's own types
    int iconNumber;           // 0 … 7, the type's icon
    const char* mimeType;     // the shared-mime-info type, "audio/x-wav"
    bool ownType;             // a list file type that the player itself defines
};

inline constexpr int kAssociationCount = 8;

// The eight types in button order: wav, mp3, mid, wma, avi, mpg, ovl, ovl2.
const std::array<AssociationType, kAssociationCount>& associationTypes();

// The desktop entry's file name; the desktop file ID that mimeapps.list names.
inline const QString kDesktopFileId = QStringLiteral("orvo_p.desktop");

// The type's icon in the icon theme: "orvo_p-" + caption ("orvo_p-wav").
QString associationIconName(const AssociationType& type);

// The per-user folders that associations are written into.
struct XdgFolders {
    QString dataHome;    // $XDG_DATA_HOME, ~/.local/share
    QString configHome;  // $XDG_CONFIG_HOME, ~/.config

    // From the environment: a variable counts only when it holds an absolute path.
    static XdgFolders fromEnvironment();
};

// One argument of a desktop entry's Exec key, quoted by the Desktop Entry rules and escaped as
// a string value, so that launchers pass exactly `argument` whatever characters it holds.
// (GLib-based launchers refuse an entry whose program path holds '%': they look the program up
// before turning the required "%%" back into '%'.)
QString desktopExecArgument(const QString& argument);

// The mimeapps.list bytes with `desktopId` as the first default application of `mimeType` in
// [Default Applications] (the group is added when missing). Earlier defaults of the type follow
// ours as fall-backs; every other line, group, comment and byte is kept as it was.
QByteArray withDefaultApplication(const QByteArray& mimeApps, const QString& mimeType,
                                  const QString& desktopId);

// The association buttons on Linux: a press makes the player the default application of the
// button's type for this user. It writes, below the data and config folders only:
//   data/applications/orvo_p.desktop   the player, Exec= its absolute path and %f;
//   data/mime/packages/orvo_p.xml      the two list types (comment, glob, icon);
//   data/icons/hicolor/scalable/mimetypes/orvo_p-<caption>.svg   the eight icons;
//   config/mimeapps.list               the default application of the type;
// and then asks the desktop and MIME database tools, where present, to refresh. Every file is
// replaced atomically; a press again rewrites all of them with the current program path.
//
// The six media types keep the system's MIME definitions, so their icons are installed but not
// bound to them: a per-user definition that only names a type's icon hides that type's comment
// and globs from Qt's MIME database.
class FileAssociations {
public:
    // Starts a refresh tool without waiting for it; a missing tool is no error.
    using ToolRunner = std::function<void(const QString& program, const QStringList& arguments)>;

    explicit FileAssociations(QString playerExecutable,
                              XdgFolders folders = XdgFolders::fromEnvironment());

    // Replaces how the refresh tools are started (tests run them to the end, or not at all).
    void setToolRunner(ToolRunner runner) { runTool_ = std::move(runner); }

    // A press on `Kanren`(index). Each file is attempted even when an earlier one failed;
    // returns whether all were written. An index outside 0 … 7 does nothing and returns false.
    bool associate(int index);

    QString desktopEntryPath() const;
    QString mimeAppsPath() const;
    QString mimePackagePath() const;
    QString iconFolder() const;

    // The file contents a press writes.
    QByteArray desktopEntry() const;
    static QByteArray ownTypesPackage();

private:
    bool writeIcons() const;
    void refreshDatabases() const;

    QString executable_;
    XdgFolders folders_;
    ToolRunner runTool_;
};

}  // namespace orvo
