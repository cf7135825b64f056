/*
 * Checks the order in which programFolder picks the player's folder. ORVO_HOME wins when set and
 * is created if absent. Otherwise a writable executable folder is used, except that /usr/bin goes
 * to XDG_DATA_HOME/orvo. A missing executable folder also falls back to that data folder, which is
 * created. The fixture saves both variables and restores them afterwards.
 */
#include "common/program_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvo {
namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHome_ = qgetenv("ORVO_HOME");
        savedData_ = qgetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        restore("ORVO_HOME", savedHome_);
        restore("XDG_DATA_HOME", savedData_);
    }
    // A null saved value means the variable was unset before the test, so it is removed rather
    // than set to an empty string.
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    QByteArray savedHome_, savedData_;
};

TEST_F(ProgramFolderTest, OrvoHomeWinsAndIsCreated) {
    test::TempFolder tmp;
    const QString home = tmp.file("a/b");
    qputenv("ORVO_HOME", home.toUtf8());
    EXPECT_EQ(programFolder(tmp.path()), QDir(home).absolutePath());
    EXPECT_TRUE(QFileInfo(home).isDir());
}

TEST_F(ProgramFolderTest, WritableExecutableFolderComesNext) {
    test::TempFolder tmp;
    qunsetenv("ORVO_HOME");
    EXPECT_EQ(programFolder(tmp.path()), QFileInfo(tmp.path()).absoluteFilePath());
}

TEST_F(ProgramFolderTest, InstalledProgramsUseTheDataFolder) {
    test::TempFolder tmp;
    qunsetenv("ORVO_HOME");
    qputenv("XDG_DATA_HOME", tmp.file("data").toUtf8());
    EXPECT_EQ(programFolder("/usr/bin"), tmp.file("data/orvo")) << "even when root may write there";
}

TEST_F(ProgramFolderTest, FallsBackToTheDataFolder) {
    test::TempFolder tmp;
    qunsetenv("ORVO_HOME");
    qputenv("XDG_DATA_HOME", tmp.file("data").toUtf8());
    const QString folder = programFolder(tmp.file("no-such-exe-folder"));
    EXPECT_EQ(folder, tmp.file("data/orvo"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

}  // namespace
}  // namespace orvo
