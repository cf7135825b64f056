/*
 * Tests the check that downloads a published version file and compares its first line with the
 * built-in version. Pure functions are tested directly: the message for each result, the choice of
 * URL from ORVO_VERSION_URL, and the judgement of one line. The fixture runs a real VersionCheck
 * against a local TestServer that replies with raw bytes, so malformed, oversized, redirecting and
 * silent servers can be staged. Each fixture run also checks the running-state signals and that
 * the downloaded ver.txt copy is deleted afterwards.
 */
#include "player/shell/version_check.h"
#include "support/http_test_server.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using namespace std::chrono_literals;

using test::ok;
using test::TestServer;
const QString kPath = test::kVersionPath;

// Gives each test its own temporary folder, which is the folder the check under test writes its
// downloaded copy into.
class VersionCheckTest : public ::testing::Test {
protected:
    // Runs one check against `url` and returns its result; ver.txt must be gone afterwards.
    VersionCheckResult run(const QUrl& url, std::chrono::milliseconds timeout = 10s) {
        VersionCheck check(folder_.path());
        check.setUrl(url);
        check.setTimeout(timeout);
        QSignalSpy running(&check, &VersionCheck::runningChanged);
        QSignalSpy finished(&check, &VersionCheck::finished);

        // The second start must be refused while the first is pending, so the spies end with one
        // finished emission and two runningChanged emissions, true then false.
        EXPECT_TRUE(check.start());
        EXPECT_TRUE(check.isRunning());
        EXPECT_FALSE(check.start()) << "a second check while one runs";
        EXPECT_TRUE(finished.wait(20'000));
        EXPECT_FALSE(check.isRunning());
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(running.size(), 2);
        if (running.size() == 2) {
            EXPECT_TRUE(running.at(0).at(0).toBool());
            EXPECT_FALSE(running.at(1).at(0).toBool());
        }
        EXPECT_FALSE(QFile::exists(folder_.file(kVersionFile)));
        // A timeout is already recorded by the EXPECT above; Failed is only a fallback so nothing
        // is read from an empty spy.
        return finished.isEmpty() ? VersionCheckResult::Failed
                                  : finished.first().first().value<VersionCheckResult>();
    }

    test::TempFolder folder_;
};

// Only the newer-version answer carries the information icon, and only the failure uses its own
// title.
TEST(VersionCheckMessages, AreTheThreeAnswers) {
    struct Row {
        VersionCheckResult result;
        QString title;
        QString text;
        bool icon;
    };
    const Row rows[] = {
        {VersionCheckResult::NewerPublished, "Orvo Player Kalo", "最新版がアップされています",
         true},
        {VersionCheckResult::UpToDate, "Orvo Player Kalo", "これが最新版です", false},
        {VersionCheckResult::Failed, "ERROR", "通信エラー", false},
    };
    for (const Row& row : rows) {
        const VersionCheckMessage message = versionCheckMessage(row.result);
        EXPECT_EQ(message.title, row.title);
        EXPECT_EQ(message.text, row.text);
        EXPECT_EQ(message.informationIcon, row.icon);
    }
}

// The variable is saved first and restored at the end, telling an unset variable (null) from one
// set to empty, so later tests see the same environment.
TEST(VersionCheckUrl, ComesFromTheEnvironmentElseTheBuiltInDefault) {
    const QByteArray saved = qgetenv("ORVO_VERSION_URL");
    qunsetenv("ORVO_VERSION_URL");
    EXPECT_TRUE(versionFileUrl().toString().endsWith(kPath));
    EXPECT_EQ(versionFileUrl().scheme(), "http");
    // A set value is used verbatim, and a VersionCheck built with an empty folder takes it as its
    // initial url.
    qputenv("ORVO_VERSION_URL", "http://127.0.0.1:9/v.txt");
    EXPECT_EQ(versionFileUrl(), QUrl("http://127.0.0.1:9/v.txt"));
    EXPECT_EQ(VersionCheck(QString()).url(), QUrl("http://127.0.0.1:9/v.txt"));
    if (saved.isNull()) {
        qunsetenv("ORVO_VERSION_URL");
    } else {
        qputenv("ORVO_VERSION_URL", saved);
    }
}

TEST(VersionLine, IsANumberComparedWithOurs) {
    struct Row {
        QString line;
        VersionCheckResult result;
    };
    // The trimmed line is compared as a number, not text: "3" is up to date although it sorts
    // after "20" as a string, and "20.5" is newer, so the built-in version is at least 20 and
    // below 20.5.
    const Row rows[] = {
        {"20", VersionCheckResult::UpToDate},         {"21", VersionCheckResult::NewerPublished},
        {" 21 ", VersionCheckResult::NewerPublished}, {"20.5", VersionCheckResult::NewerPublished},
        {"3", VersionCheckResult::UpToDate},          {"", VersionCheckResult::Failed},
        {"21a", VersionCheckResult::Failed},          {"<html>", VersionCheckResult::Failed},
        {"inf", VersionCheckResult::Failed},          {"nan", VersionCheckResult::Failed},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(judgeVersionLine(row.line), row.result) << row.line.toStdString();
    }
}

TEST_F(VersionCheckTest, AnswersByTheFirstLineOfTheServedFile) {
    struct Row {
        const char* name;
        QByteArray response;
        VersionCheckResult result;
    };
    // Only the first line counts, so "19\n21\n" is up to date; a 404 fails despite a valid body,
    // and a 10 MB body fails with or without a Content-Length header.
    const Row rows[] = {
        {"20", ok("20"), VersionCheckResult::UpToDate},
        {"21", ok("21\r\n"), VersionCheckResult::NewerPublished},
        {"first line only", ok("19\n21\n"), VersionCheckResult::UpToDate},
        {"html page", ok("<!DOCTYPE html>\n<html><body>21</body></html>\n"),
         VersionCheckResult::Failed},
        {"empty", ok(""), VersionCheckResult::Failed},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n21",
         VersionCheckResult::Failed},
        {"10 MB with a length", ok(QByteArray(10 * 1024 * 1024, '2')), VersionCheckResult::Failed},
        {"10 MB without a length",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(10 * 1024 * 1024, '2'),
         VersionCheckResult::Failed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A stale copy is written before each run so run()'s final check shows an existing file is
        // removed too.
        folder_.write(kVersionFile, "stale");
        TestServer server(row.response);
        const VersionCheckResult result = run(server.url());
        EXPECT_EQ(result, row.result);
    }
}

TEST_F(VersionCheckTest, FollowsRedirectsOnlyToTheWeb) {
    // /moved is not kVersionPath, so the server answers it with the second response, 21.
    TestServer server("HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n",
                      ok("21"));
    EXPECT_EQ(run(server.url()), VersionCheckResult::NewerPublished);

    const QByteArray local = folder_.write("local.txt", "21\n").toUtf8();
    TestServer toFile("HTTP/1.1 302 Found\r\nLocation: file://" + local +
                      "\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(run(toFile.url()), VersionCheckResult::Failed);
    EXPECT_EQ(run(QUrl::fromLocalFile(QString::fromUtf8(local))), VersionCheckResult::Failed);
}

TEST_F(VersionCheckTest, FailsWhenNoServerAnswers) {
    // An empty response means the request is accepted but never answered; the 200 ms timeout turns
    // that into Failed.
    TestServer silent{QByteArray()};
    EXPECT_EQ(run(silent.url(), 200ms), VersionCheckResult::Failed);

    TestServer closed(ok("21"));
    // The URL is taken before closing, so it names a port with no listener and the connection is
    // refused.
    const QUrl url = closed.url();
    closed.close();
    EXPECT_EQ(run(url), VersionCheckResult::Failed);
}

TEST_F(VersionCheckTest, FailsWhenTheLocalCopyCannotBeWritten) {
    TestServer server(ok("21"));
    // The download succeeds but its folder does not exist, so saving the copy fails and the result
    // is Failed despite the newer number.
    VersionCheck check(folder_.file("missing/folder"));
    check.setUrl(server.url());
    QSignalSpy finished(&check, &VersionCheck::finished);
    check.start();
    ASSERT_TRUE(finished.wait(20'000));
    EXPECT_EQ(finished.first().first().value<VersionCheckResult>(), VersionCheckResult::Failed);
}

}  // namespace
}  // namespace orvo
