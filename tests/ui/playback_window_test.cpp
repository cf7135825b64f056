/*
 * Tests PlaybackWindow beneath a shown plain widget named Form1, which holds a Text1 line edit and
 * serves as its main window. A fake media engine supplies video size, duration, display size and
 * position, which the tests set directly. With no video, the window is a compact strip as wide as
 * the main window's frame and 360 twips tall, placed just under that frame. With video, the window
 * grows to the picture plus the strip and docks under the main window on its first video layout.
 * Afterwards it keeps any place the user gives it until audio returns it to the strip. Events are
 * pumped after each change before geometry is read.
 */
#include "player/playback/ui/playback_window.h"
#include "fakes/fake_media_engine.h"
#include "player/playback/ui/position_bar.h"
#include "player/playback/ui/twips.h"
#include "player/playback/ui/video_picture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvo {
namespace {

// Default video size for openVideo.
const QSize kClip(320, 240);

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// A shown main window stand-in (with its keyboard box) and the playback window under it.
class PlaybackWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.setObjectName(QStringLiteral("Form1"));
        keyboardBox->setObjectName(QStringLiteral("Text1"));
        main.setGeometry(100, 80, 600, 150);
        main.show();
        settle();
    }

    // The window is built only after SetUp has shown the main window. Any earlier window is
    // destroyed when the pointer is reassigned.
    PlaybackWindow& create(std::function<void()> giveFocusBack = {}) {
        window = std::make_unique<PlaybackWindow>(main, engine, std::move(giveFocusBack));
        window->show();
        settle();
        return *window;
    }

    QPoint underMain() const {
        const QRect frame = main.frameGeometry();
        // The point just below the main window's frame, where a docked window's frame must start.
        return {frame.left(), frame.top() + frame.height()};
    }
    // 360 twips is 24 pixels at 96 dpi.
    int strip() const { return twipsToPixelsY(360, *window); }

    void openVideo(const QString& path, QSize size = kClip) {
        engine.setVideoSize(size);
        engine.open(path);
        settle();
    }
    void openAudio(const QString& path) {
        engine.setVideoSize({});
        engine.open(path);
        settle();
    }

    QWidget main;
    QLineEdit* keyboardBox = new QLineEdit(&main);
    test::FakeMediaEngine engine;
    std::unique_ptr<PlaybackWindow> window;
};

TEST_F(PlaybackWindowTest, WithNothingOpenShowsTheCompactStripUnderTheMainWindow) {
    PlaybackWindow& w = create();
    EXPECT_EQ(w.objectName(), "Form6");
    EXPECT_TRUE(w.isCompact());
    EXPECT_EQ(w.windowTitle(), QString());
    // The strip takes the width of the main window's frame, not of its client area.
    EXPECT_EQ(w.size(), QSize(main.frameGeometry().width(), strip()));
    EXPECT_EQ(w.frameGeometry().topLeft(), underMain());
    EXPECT_FALSE(w.picture().isVisible());
    EXPECT_TRUE(w.positionBar().isVisible());
    EXPECT_EQ(w.positionBar().toolTip(), "曲の再生位置");
    // 15 twips are one pixel at 96 dpi.
    if (w.logicalDpiY() == 96) {
        EXPECT_EQ(strip(), 24);
    }
}

TEST_F(PlaybackWindowTest, CompactStripFollowsTheMainWindowAtOnce) {
    PlaybackWindow& w = create();
    openAudio(QStringLiteral("/music/a.mp3"));
    // Each geometry changes position, width or height, and the strip must follow each one without
    // any relayout call from the test.
    const QRect geometries[] = {{300, 50, 600, 150}, {300, 50, 820, 110}, {10, 400, 500, 200}};
    for (const QRect& geometry : geometries) {
        main.setGeometry(geometry);
        settle();
        EXPECT_TRUE(w.isCompact());
        EXPECT_EQ(w.frameGeometry().topLeft(), underMain()) << geometry.x();
        EXPECT_EQ(w.size(), QSize(main.frameGeometry().width(), strip())) << geometry.x();
    }
}

TEST_F(PlaybackWindowTest, VideoGetsThePictureLayoutDockedOnceThenStaysWhereTheUserPutsIt) {
    PlaybackWindow& w = create();
    openVideo(QStringLiteral("/movies/a.avi"));
    EXPECT_FALSE(w.isCompact());
    EXPECT_EQ(w.windowTitle(), "Playback Window");
    EXPECT_TRUE(w.picture().isVisible());
    EXPECT_EQ(w.size(), QSize(kClip.width(), kClip.height() + strip()));
    EXPECT_EQ(w.frameGeometry().topLeft(), underMain());

    const QPoint userPlace(700, 500);
    w.move(userPlace);
    main.setGeometry(200, 30, 640, 160);
    settle();
    // A second video resizes the window to 400 × 324 pixels at 96 dpi (300 plus a 24-pixel strip)
    // but keeps the user's place.
    openVideo(QStringLiteral("/movies/b.avi"), QSize(400, 300));
    EXPECT_EQ(w.size(), QSize(400, 300 + strip()));
    EXPECT_EQ(w.frameGeometry().topLeft(), userPlace);

    openAudio(QStringLiteral("/music/a.mp3"));
    EXPECT_TRUE(w.isCompact());
    EXPECT_EQ(w.windowTitle(), QString());
    EXPECT_FALSE(w.picture().isVisible());
    EXPECT_EQ(w.size(), QSize(main.frameGeometry().width(), strip()));
    EXPECT_EQ(w.frameGeometry().topLeft(), underMain());

    // After audio has returned the window to the strip, the next video docks under the main
    // window's new place again.
    main.move(50, 60);
    settle();
    openVideo(QStringLiteral("/movies/a.avi"));
    EXPECT_EQ(w.frameGeometry().topLeft(), underMain());
}

TEST_F(PlaybackWindowTest, ClosingTheEngineReturnsToTheStripAndBlanksThePicture) {
    PlaybackWindow& w = create();
    openVideo(QStringLiteral("/movies/a.avi"));
    w.showFrame(QImage(8, 6, QImage::Format_RGB32));
    // Opening an empty path closes the engine; relayout is called directly before the checks.
    engine.open(QString());
    w.relayout();
    EXPECT_TRUE(w.isCompact());
    EXPECT_TRUE(w.picture().frame().isNull());
    EXPECT_EQ(w.size(), QSize(main.frameGeometry().width(), strip()));
}

// The video is opened before the window exists, so its first layout already uses the picture
// layout and docks it.
TEST_F(PlaybackWindowTest, FirstLayoutDocksAVideoWindow) {
    openVideo(QStringLiteral("/movies/a.avi"));
    PlaybackWindow& w = create();
    EXPECT_FALSE(w.isCompact());
    EXPECT_EQ(w.windowTitle(), "Playback Window");
    EXPECT_TRUE(w.picture().isVisible());
    EXPECT_EQ(w.frameGeometry().topLeft(), underMain());
    EXPECT_EQ(w.size(), QSize(kClip.width(), kClip.height() + strip()));
}

TEST_F(PlaybackWindowTest, DisplaySizeScalesThePicture) {
    PlaybackWindow& w = create();
    openVideo(QStringLiteral("/movies/a.avi"));
    const struct {
        int displaySize;
        QSize picture;
    } rows[] = {{1, {160, 120}}, {2, {640, 480}}, {0, {320, 240}}};
    for (const auto& row : rows) {
        engine.setDisplaySize(row.displaySize);
        w.relayout();
        settle();
        EXPECT_EQ(w.size(), QSize(row.picture.width(), row.picture.height() + strip()))
            << row.displaySize;
    }

    // The place is taken before full screen, so the test can show that leaving full screen
    // restores it.
    const QPoint place = w.geometry().topLeft();
    engine.setDisplaySize(MediaEngine::FullScreen);
    w.relayout();
    settle();
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_EQ(w.geometry(), w.screen()->geometry());
    engine.setDisplaySize(MediaEngine::DoubleSize);
    w.relayout();
    settle();
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().topLeft(), place);
    EXPECT_EQ(w.size(), QSize(640, 480 + strip()));
}

TEST_F(PlaybackWindowTest, LayoutChangesKeepTheWindowHiddenOrOnTop) {
    PlaybackWindow& w = create();
    w.setAlwaysOnTop(true);
    EXPECT_TRUE(w.isAlwaysOnTop());
    openVideo(QStringLiteral("/movies/a.avi"));
    EXPECT_TRUE(w.isAlwaysOnTop());
    EXPECT_TRUE(w.isVisible());

    w.hide();  // the move to the tray
    // A layout change while hidden does not show the window again.
    openAudio(QStringLiteral("/music/a.mp3"));
    EXPECT_FALSE(w.isVisible());
    // Clearing always-on-top brings the hidden window back into view.
    w.setAlwaysOnTop(false);
    EXPECT_FALSE(w.isAlwaysOnTop());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PlaybackWindowTest, CloseRequestsAreRefusedUntilTheProgramAllowsThem) {
    PlaybackWindow& w = create();
    // Until allowClose is called, close() is refused and the window stays shown.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.allowClose();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PlaybackWindowTest, ActivationHandsTheFocusBackToTheKeyboardBox) {
    PlaybackWindow& w = create();
    main.activateWindow();
    settle();
    w.activateWindow();
    settle();
    // By default, activating the playback window hands activation back to the main window and
    // focus to its Text1 box.
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(QApplication::focusWidget(), keyboardBox);

    int calls = 0;
    // The first window is destroyed before a window with a custom focus callback is made.
    window.reset();
    PlaybackWindow& custom = create([&calls] { ++calls; });
    custom.activateWindow();
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(PlaybackWindowTest, PositionBarShowsAndSeeksThePlayingPosition) {
    PlaybackWindow& w = create();
    QTimer* timer = w.findChild<QTimer*>(QStringLiteral("PositionTimer"));
    ASSERT_NE(timer, nullptr);
    PositionBar& bar = w.positionBar();
    EXPECT_FALSE(bar.isEnabled());

    engine.setDuration(200);
    openAudio(QStringLiteral("/music/a.mp3"));
    EXPECT_TRUE(bar.isEnabled());
    // 200 seconds of duration give a bar maximum of 200000, so the bar counts milliseconds.
    EXPECT_EQ(bar.maximum(), 200000);
    // The position timer runs only while the engine is playing: it is idle after opening and stops
    // again on pause.
    EXPECT_FALSE(timer->isActive());
    engine.play();
    EXPECT_TRUE(timer->isActive());
    engine.advance(30);
    QMetaObject::invokeMethod(timer, "timeout");  // one tick, without waiting for it
    EXPECT_EQ(bar.value(), 30000);
    engine.pause();
    EXPECT_FALSE(timer->isActive());

    engine.calls().clear();
    // A click at three quarters of a 200-second bar seeks to about 150 seconds; the 15-second
    // tolerance allows for the bar's margins.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() * 3 / 4, bar.height() / 2));
    ASSERT_EQ(engine.calls().size(), 1);
    ASSERT_TRUE(engine.calls().front().startsWith("seek:"));
    EXPECT_NEAR(engine.positionSeconds(), 150, 15);
    // After the seek, the bar shows the engine's new position in milliseconds.
    EXPECT_EQ(bar.value(), qRound(engine.positionSeconds() * 1000));

    engine.seek(20);  // a seek from elsewhere moves the bar without seeking again
    EXPECT_EQ(bar.value(), 20000);
    // The only new call is the test's own seek, so the bar's update did not seek the engine a
    // second time.
    EXPECT_EQ(engine.calls().size(), 2);
}

TEST(VideoPicture, PaintsTheFrameAspectCorrectOnBlack) {
    VideoPicture picture;
    picture.resize(200, 200);
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A 100 × 50 frame in a 200 × 200 picture is scaled to 200 × 100 and centred. Rows 50 to 149
    // are red, and the bands above and below are black.
    picture.showFrame(red);
    QImage shot = picture.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(100, 180), QColor(Qt::black));

    picture.setAspectSize(QSize(4, 4));  // a clip with tall pixels: shown square
    shot = picture.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::red));

    // Clearing drops the frame, so the whole picture paints black.
    picture.clear();
    shot = picture.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::black));
}

}  // namespace
}  // namespace orvo
