/*
 * Drives the editor window through its widgets, wired to a real LyricEditor over a fake media
 * engine, with temporary folders for the song and for the program home. The fixture shows and
 * activates the window so key clicks reach the list, and it finds widgets by object name. The
 * tests follow the window's own order: open a media file, then a lyric text, stamp lines from
 * keys, and save. They also check that closing with unsaved edits asks first, that every button
 * survives its dialogs being cancelled, and that the head dialog returns five lines.
 */
#include "lyric_editor/editor_window.h"
#include "fakes/fake_media_engine.h"
#include "lyric_editor/head_dialog.h"
#include "lyric_editor/lyric_editor.h"
#include "support/modal_answerer.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvo {
namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    // Key clicks are only delivered as expected to an active window, so the wait comes first; a
    // failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Each helper looks a widget up by the object name the window gives it, so these names must
    // follow any renaming in the window.
    QListWidget& list() { return *window.findChild<QListWidget*>(QStringLiteral("List1")); }
    QString label() { return window.findChild<QLabel*>(QStringLiteral("Label3"))->text(); }
    QPushButton& button(const char* name) {
        return *window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Keys go to the list widget, so every shortcut tested here is one the window handles while
    // the list has focus.
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&list(), Qt::Key(keyCode), modifiers);
    }

    // Drops local files on a drop frame as the desktop does.
    void drop(const char* frameName, const QStringList& paths) {
        QWidget* frame = window.findChild<QWidget*>(QString::fromLatin1(frameName));
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls.append(QUrl::fromLocalFile(path));
        }
        data.setUrls(urls);
        // The enter event must be accepted, so a frame that refuses these URLs fails here instead
        // of ignoring the drop that follows.
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &dropped);
    }

    // Answers the next message box with `answer` once it is shown.
    void answerNextMessageBox(QMessageBox::StandardButton answer) {
        // A zero-delay timer runs on the next turn of the event loop, which is the message box's
        // own modal loop. So this must be called before the action that opens the box. A failed
        // ASSERT inside the lambda only returns from the lambda.
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(answer)->click();
        });
    }

    // Members are built in this order and destroyed in reverse, so the engine and home exist
    // before the editor, and the editor exists before the window that uses it.
    test::TempFolder folder;
    test::TempFolder home;
    test::FakeMediaEngine engine;
    LyricEditor editor{engine, home.path()};
    EditorWindow window{editor, engine};
};

TEST_F(EditorWindowTest, TitleLeadsThroughTheStepsAndKeysTimeAndSaveTheLines) {
    EXPECT_EQ(window.windowTitle(), "OLR EDITOR 0.6 - ①を実行してね");
    EXPECT_FALSE(button("Command3").isEnabled());
    // Space with no media and no lines must stamp nothing and add no line.
    key(Qt::Key_Space);  // nothing to stamp yet
    EXPECT_EQ(list().count(), 0);

    // Of the two dropped files, only the first is opened, and the title moves on to step ②.
    drop("Frame1", {folder.file("song.mp3"), folder.file("other.mp3")});
    EXPECT_EQ(engine.fileName(), folder.file("song.mp3"));
    EXPECT_EQ(window.windowTitle(), "OLR EDITOR 0.6 - ②を実行してね");
    drop("Frame2", {folder.write("lyrics.txt", "一行目\r\n\r\n二行目\r\n")});
    EXPECT_EQ(window.windowTitle(), "OLR EDITOR 0.6");
    EXPECT_EQ(list().currentRow(), 0);

    key(Qt::Key_P);
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
    // 1.25 s is stamped as "1.2" because tenths are cut rather than rounded. The stamp moves the
    // selection on, and the empty line there is dropped, so Return at 2.5 s stamps the second
    // line.
    engine.setPosition(1.25);
    key(Qt::Key_Space);  // the empty line after it vanishes as the selection reaches it
    engine.setPosition(2.5);
    key(Qt::Key_Return);
    engine.setPosition(3.04);
    // After E and K, the engine is paused and a blank-out line "3; " follows the still-current
    // last line. 3.04 s shows as 3 because the tenth is cut and a zero tenth is not written.
    key(Qt::Key_E);
    key(Qt::Key_K);
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    EXPECT_EQ(label(), "3sec / 200sec");
    ASSERT_EQ(list().count(), 3);
    EXPECT_EQ(list().item(0)->text(), "1.2;一行目");
    EXPECT_EQ(list().item(2)->text(), "3; ");
    EXPECT_EQ(list().currentRow(), 1);

    // Ctrl+S writes every line, CRLF-terminated, to song.olr beside the media file and clears the
    // unsaved flag.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read("song.olr"), "1.2;一行目\r\n2.5;二行目\r\n3; \r\n");
    EXPECT_FALSE(editor.hasUnsavedChanges());
}

TEST_F(EditorWindowTest, ClosingWithUnsavedEditsAsksFirstThenWritesHeadIniAndTheDelay) {
    window.openMediaFiles({folder.file("song.mp3")});
    window.openLyricFiles({folder.write("lyrics.txt", "a\r\nb\r\n")});
    // One stamp leaves unsaved changes, so closing has to ask.
    key(Qt::Key_Space);
    QSignalSpy closed(&window, &EditorWindow::closed);

    // Cancel keeps the window open: close() returns false and the closed signal is not emitted.
    answerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closed.count(), 0);

    // The new delay is only written when the window actually closes, which the next check proves.
    window.findChild<QSpinBox*>(QStringLiteral("ReactionDelay"))->setValue(120);
    EXPECT_FALSE(QFile::exists(home.file("reaction_delay.ini"))) << "kept when the window closes";
    // Discard closes without writing the lyric file, but the head template and the delay
    // (CRLF-terminated) are still written to the home folder.
    answerNextMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(QFile::exists(folder.file("song.olr")));
    EXPECT_TRUE(QFile::exists(home.file("head.ini")));
    EXPECT_EQ(home.read("reaction_delay.ini"), "120\r\n");
}

// Every button once, in window order, on a song being timed, with every dialog cancelled; the
// lines can still be stamped and saved afterwards.
TEST_F(EditorWindowTest, EveryButtonWorksWithItsDialogsCancelled) {
    window.openMediaFiles({folder.file("song.mp3")});
    window.openLyricFiles({folder.write("lyrics.txt", "a\r\nb\r\nc\r\nd\r\ne\r\n")});
    // The answerer handles the modal dialogs the buttons open, and it counts them in its dialogs
    // field.
    test::ModalAnswerer answerer;
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    ASSERT_GE(buttons.size(), 12);
    for (QPushButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Disabled and hidden buttons are left alone. Command5 is saved for the end because it
        // writes song.olr. The short wait lets each queued dialog be answered before the next
        // click.
        if (b->isEnabled() && b->isVisible() && b->objectName() != "Command5") {
            b->click();
            QTest::qWait(20);
        }
    }
    EXPECT_GE(answerer.dialogs, 5) << "the choosers and the head editor opened";
    // A fresh stamp makes sure there are unsaved changes, so the final click must write the file.
    key(Qt::Key_Space);
    button("Command5").click();
    QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(folder.file("song.olr")));
    EXPECT_FALSE(editor.hasUnsavedChanges());
}

TEST(HeadDialog, ShowsTheTemplateLinesAndReturnsExactlyFive) {
    // Six template lines go in, but only five come back: the sixth is dropped, and a single line
    // is padded with four empty ones.
    HeadDialog dialog({"Title", "Artist", "", "", "", "sixth"});
    EXPECT_EQ(dialog.windowTitle(), "EDIT HEAD");
    auto* third = dialog.findChild<QLineEdit*>(QStringLiteral("Text3"));
    ASSERT_NE(third, nullptr);
    third->setText(QStringLiteral("作曲"));
    EXPECT_EQ(dialog.lines(), (QStringList{"Title", "Artist", "作曲", "", ""}));
    EXPECT_EQ(HeadDialog({"only"}).lines(), (QStringList{"only", "", "", "", ""}));
}

}  // namespace
}  // namespace orvo
