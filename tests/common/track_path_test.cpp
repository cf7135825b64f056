/*
 * Checks the helpers that take a track path apart. fileNameOf, cdNameOf (the name of the last
 * folder) and folderOf accept backslashes and slashes, even mixed in one path. A file at the root
 * gives an empty folder, except that a drive letter stays as "C:". inSameFolder ignores case and
 * separator style, but it holds only for the very same parent: a subfolder, a sibling sharing a
 * prefix or a bare name against a rooted one do not match, and brackets are literal.
 */
#include "common/track_path.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(TrackPath, DerivesFileCdAndFolder) {
    const struct {
        QString path, file, cd, folder;
    } cases[] = {
        {"C:\\A\\B.mp3", "B.mp3", "A", "C:\\A"},
        {"D:\\Music\\Best\\01 x.mp3", "01 x.mp3", "Best", "D:\\Music\\Best"},
        {"/home/u/Music/Best/01 x.mp3", "01 x.mp3", "Best", "/home/u/Music/Best"},
        {"/home/u\\Mixed/Best\\01.mp3", "01.mp3", "Best", "/home/u\\Mixed/Best"},
        {"x.mp3", "x.mp3", "", ""},
        {"/x.mp3", "x.mp3", "", ""},
        {"C:\\x.mp3", "x.mp3", "", "C:"},
        {"", "", "", ""},
        {"/a/b/", "", "b", "/a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fileNameOf(c.path), c.file);
        EXPECT_EQ(cdNameOf(c.path), c.cd);
        EXPECT_EQ(folderOf(c.path), c.folder);
    }
}

TEST(TrackPath, SameFolderIsExactlyTheParentFolder) {
    const QString current = "C:\\M\\A\\2.mp3";
    EXPECT_TRUE(inSameFolder(current, u"C:\\M\\A\\1.mp3"));
    EXPECT_TRUE(inSameFolder(current, u"c:/m/a/9.mp3"));
    EXPECT_FALSE(inSameFolder(current, u"C:\\M\\A\\B\\3.mp3"));
    EXPECT_FALSE(inSameFolder(current, u"C:\\M\\AB\\4.mp3"));
    EXPECT_FALSE(inSameFolder(current, u"C:\\M\\4.mp3"));
    EXPECT_TRUE(inSameFolder(u"/m/[Disc 1]/a.mp3", u"/m/[Disc 1]/b.mp3"));
    EXPECT_FALSE(inSameFolder(u"/m/[Disc 1]/a.mp3", u"/m/D/b.mp3"));
    EXPECT_TRUE(inSameFolder(u"a.mp3", u"b.mp3"));
    EXPECT_FALSE(inSameFolder(u"a.mp3", u"/b.mp3"));
}

TEST(TrackPath, CdNamesCompareWithoutCase) {
    EXPECT_TRUE(sameCdName(u"Best", u"BEST"));
    EXPECT_FALSE(sameCdName(u"Best", u"Best2"));
}

}  // namespace
}  // namespace orvo
