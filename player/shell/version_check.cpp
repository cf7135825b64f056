/*
 * Runs one version check at a time. start validates the URL, sends an anonymous GET through a
 * network manager created on first use, and arms the single-shot deadline. readBody,
 * followRedirect and transferEnded react to the reply's signals, and each path ends in finish.
 * finish acts only while running_ is set: it stops the timer, detaches and aborts the reply,
 * removes the stored file, and emits runningChanged(false) followed by finished. judgeBody writes
 * the received bytes to the program folder and judges the first decoded line.
 */
#include "player/shell/version_check.h"

#include "common/program_folder.h"
#include "common/text_file.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>
#include <utility>

namespace orvo {

namespace {

// The largest number of redirect hops the request may take.
constexpr int kMaxRedirects = 5;

bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

// Only NewerPublished gets the information icon; Failed leaves the switch and gets the error
// title.
VersionCheckMessage versionCheckMessage(VersionCheckResult result) {
    const QString appTitle = QStringLiteral("Orvo Player Kalo");
    switch (result) {
        case VersionCheckResult::NewerPublished:
            return {appTitle, QStringLiteral("最新版がアップされています"), true};
        case VersionCheckResult::UpToDate:
            return {appTitle, QStringLiteral("これが最新版です"), false};
        case VersionCheckResult::Failed:
            break;
    }
    return {QStringLiteral("ERROR"), QStringLiteral("通信エラー"), false};
}

QUrl versionFileUrl() {
    const QString fromEnv = qEnvironmentVariable("ORVO_VERSION_URL");
    return QUrl(fromEnv.isEmpty() ? kDefaultVersionUrl : fromEnv);
}

// For example, " 21 " is NewerPublished because 21 > 20, "20" is UpToDate, and a non-numeric line,
// or one that parses to infinity or NaN, is Failed.
VersionCheckResult judgeVersionLine(const QString& line) {
    bool ok = false;
    const double published = line.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(published)) {
        return VersionCheckResult::Failed;
    }
    return published > kOwnVersion ? VersionCheckResult::NewerPublished
                                   : VersionCheckResult::UpToDate;
}

VersionCheck::VersionCheck(QString programFolder, QObject* parent)
    : QObject(parent), folder_(std::move(programFolder)), url_(versionFileUrl()) {
    deadline_.setSingleShot(true);
    // The deadline covers the whole transfer, not just idle time, and fails the check when it
    // fires.
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(VersionCheckResult::Failed); });
}

VersionCheck::~VersionCheck() {
    if (reply_ != nullptr) {
        // Disconnecting first keeps the signals emitted during the abort from reaching an object
        // that is being destroyed.
        disconnect(reply_, nullptr, this, nullptr);
        reply_->abort();
    }
}

bool VersionCheck::start() {
    if (running_) {
        return false;
    }
    running_ = true;
    body_.clear();
    emit runningChanged(true);

    if (!url_.isValid() || !isWebScheme(url_)) {
        // Failing through a zero-delay timer keeps the promise that finished arrives from the
        // event loop, after start has returned.
        QTimer::singleShot(0, this, [this] { finish(VersionCheckResult::Failed); });
        return true;
    }

    // An anonymous request: log-in details in the configured URL are not sent.
    QUrl target = url_;
    target.setUserInfo(QString());
    QNetworkRequest request(target);
    // With this policy each redirect waits for redirectAllowed, and followRedirect emits that only
    // for http and https targets.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // AlwaysNetwork bypasses any cache, so the answer comes from the published file itself.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);

    // The network stack is loaded on the first check, not with the player.
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    reply_ = network_->get(request);
    // A buffer one byte over the limit lets readBody tell an oversized body from one exactly at
    // the limit without buffering more.
    reply_->setReadBufferSize(kMaxVersionFileBytes + 1);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit fails the check before any of the body arrives.
        if (length.isValid() && length.toLongLong() > kMaxVersionFileBytes) {
            finish(VersionCheckResult::Failed);
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, &VersionCheck::readBody);
    connect(reply_, &QNetworkReply::redirected, this, &VersionCheck::followRedirect);
    connect(reply_, &QNetworkReply::finished, this, &VersionCheck::transferEnded);
    deadline_.start(timeout_);
    return true;
}

void VersionCheck::readBody() {
    if (reply_ == nullptr) {
        return;
    }
    // Reads at most up to limit+1 bytes in total. For example, with 65,500 bytes held, up to 37
    // more are read, and reaching 65,537 fails the check.
    body_ += reply_->read(kMaxVersionFileBytes + 1 - body_.size());
    if (body_.size() > kMaxVersionFileBytes) {
        finish(VersionCheckResult::Failed);
    }
}

void VersionCheck::followRedirect(const QUrl& target) {
    if (reply_ == nullptr) {
        return;
    }
    if (isWebScheme(target)) {
        emit reply_->redirectAllowed();
    } else {
        finish(VersionCheckResult::Failed);
    }
}

void VersionCheck::transferEnded() {
    if (reply_ == nullptr) {
        return;
    }
    // A missing status reads as 0 and fails the 200–299 range test.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        finish(VersionCheckResult::Failed);
        return;
    }
    // One more read collects any bytes that came with the final signal; that read may itself fail
    // the check, hence the running_ test.
    readBody();
    if (running_) {
        finish(judgeBody());
    }
}

VersionCheckResult VersionCheck::judgeBody() {
    const QString path = programFile(folder_, kVersionFile);
    {
        // The inner block closes the file before the bytes are judged and before finish removes
        // the file.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(body_) != body_.size() || !file.flush()) {
            return VersionCheckResult::Failed;
        }
    }
    // Judged from the bytes in hand, decoded as the stored file is read.
    const QStringList lines = splitLines(decodeText(body_));
    // An empty body gives no lines and fails.
    return lines.isEmpty() ? VersionCheckResult::Failed : judgeVersionLine(lines.constFirst());
}

void VersionCheck::finish(VersionCheckResult result) {
    if (!running_) {
        return;
    }
    // Clearing running_ first makes any later call return at once, so each started check finishes
    // exactly once.
    running_ = false;
    deadline_.stop();
    if (reply_ != nullptr) {
        disconnect(reply_, nullptr, this, nullptr);
        reply_->abort();
        // deleteLater is used because this may run inside one of the reply's own signals.
        reply_->deleteLater();
        reply_ = nullptr;
    }
    body_.clear();
    // The stored copy is removed whatever the outcome.
    QFile::remove(programFile(folder_, kVersionFile));
    emit runningChanged(false);
    emit finished(result);
}

}  // namespace orvo
