#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace orvo {

// The version number of this build, compared with the published one.
inline constexpr int kOwnVersion = 20;

// The local copy of the version file, in the program folder while it is read.
inline const QString kVersionFile = QStringLiteral("ver.txt");

// A version file larger than this is not a version file: the transfer stops and the check fails.
inline constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

inline constexpr std::chrono::milliseconds kVersionCheckTimeout{60'000};

// Where the version file is published when ORVO_VERSION_URL does not say otherwise.
inline const QString kDefaultVersionUrl =
    QStringLiteral("http://orvo-kalo.example.net/computer/vazareza/ver.txt");

enum class VersionCheckResult {
    NewerPublished,  // the published number is greater than ours
    UpToDate,        // it is not
    Failed,          // no answer, a time-out, an HTTP error, a file too large, not a number …
};

// What the user is told about a result.
struct VersionCheckMessage {
    QString title;
    QString text;
    bool informationIcon = false;  // otherwise a plain box with only OK
};
VersionCheckMessage versionCheckMessage(VersionCheckResult result);

// ORVO_VERSION_URL when set, else kDefaultVersionUrl.
QUrl versionFileUrl();

// Judges the first line of a version file: a number (blanks around it allowed) greater than
// kOwnVersion is NewerPublished, any other number UpToDate, anything else Failed.
VersionCheckResult judgeVersionLine(const QString& line);

// "Check new version...": fetches the version file over HTTP(S) without blocking, stores the
// bytes as ver.txt in the program folder, judges its first line, and deletes ver.txt again —
// also when the check fails, so that no stale copy is left behind.
//
// Only http and https are fetched, and redirects are followed only to http and https. The
// whole transfer must end within the time-out, and a body over kMaxVersionFileBytes ends it.
class VersionCheck : public QObject {
    Q_OBJECT

public:
    explicit VersionCheck(QString programFolder, QObject* parent = nullptr);
    ~VersionCheck() override;

    // The URL to fetch; versionFileUrl() until set.
    void setUrl(const QUrl& url) { url_ = url; }
    QUrl url() const { return url_; }

    // The whole transfer's deadline; kVersionCheckTimeout until set.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    bool isRunning() const { return running_; }

    // Starts a check and returns true; while one is running, does nothing and returns false.
    // runningChanged(true) is emitted at once; runningChanged(false) and then finished()
    // follow from the event loop, exactly once per started check.
    bool start();

signals:
    // True while a check waits for its answer (the window shows that it is checking).
    void runningChanged(bool running);
    void finished(orvo::VersionCheckResult result);

private:
    void readBody();
    void transferEnded();
    void followRedirect(const QUrl& target);
    void finish(VersionCheckResult result);
    VersionCheckResult judgeBody();

    QString folder_;
    QUrl url_;
    std::chrono::milliseconds timeout_ = kVersionCheckTimeout;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    QByteArray body_;
    bool running_ = false;
};

}  // namespace orvo
