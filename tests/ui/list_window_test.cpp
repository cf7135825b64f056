/*
 * Exercises the track list window against a real TrackList and PlayerSettings. The fixture fills
 * four tracks in two folders, stores a closed state and a geometry in twips, and records each
 * index TrackList announces as selected. Tests open the window by command, change the list, or
 * click and drop onto its view. They then compare the view's rows and selection, the stored LW
 * flag, and the stored and actual geometry. Geometry is compared in twips, so the same pixel
 * rounding at the current dpi applies to both sides of each check.
 */
#include "player/shell/ui/list_window.h"

#include "common/track_path.h"
#include "player/library/player_settings.h"
#include "player/library/track_list.h"
#include "player/playback/ui/twips.h"

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace orvo {
namespace {

class ListWindowTest : public ::testing::Test {
protected:
    ListWindowTest() {
        tracks.append(QStringList{"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/3.mp3", "/m/b/4.mp3"});
        // LW starts as "False", so the window stays hidden until a test opens it, and showIfWanted
        // has nothing to reopen at first.
        settings.LW = QStringLiteral("False");
        // Stored twips; at 96 dpi these come to 100, 50, 600 and 433 pixels (6495 / 15 = 433).
        settings.LWLeft = 1500;
        settings.LWTop = 750;
        settings.LWWidth = 9000;
        settings.LWHeight = 6495;
        // Every trackSelected emission is collected here, so tests can tell a click that plays an
        // entry from a change that only moves the selection.
        QObject::connect(&tracks, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selected.push_back(s.index); });
    }

    QListView* view() const { return window.findChild<QListView*>(QStringLiteral("List1")); }
    QPushButton* button(const char* name) const {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    int selectedRow() const {
        const QModelIndexList rows = view()->selectionModel()->selectedRows();
        // Returns -1 both for no selection and for several selected rows, so the checks below
        // cannot tell these two cases apart.
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    void clickRow(int row) {
        // The rectangle comes from the TrackList's own model index, and the click lands on its
        // centre so it falls inside that row.
        const QRect rect = view()->visualRect(tracks.index(row));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The window's place and size in twips, as stored.
    QRect geometryTwips() const {
        // There are 1440 twips to the inch: at 96 dpi, 600 pixels give 600 × 1440 / 96 = 9000
        // twips. The result is rounded, so it matches a stored value to within one pixel's worth
        // of twips.
        const auto tw = [](int pixels, qreal dpi) { return qRound(pixels * 1440 / dpi); };
        return {tw(window.x(), window.logicalDpiX()), tw(window.y(), window.logicalDpiY()),
                tw(window.width(), window.logicalDpiX()),
                tw(window.height(), window.logicalDpiY())};
    }
    // Laid out in QRect order (left, top, width, height) so it compares directly with
    // geometryTwips.
    QRect storedTwips() const {
        return {settings.LWLeft, settings.LWTop, settings.LWWidth, settings.LWHeight};
    }

    TrackList tracks;
    PlayerSettings settings;
    ListWindow window{tracks, settings};
    std::vector<int> selected;
};

TEST_F(ListWindowTest, ShowsTheTrackListAndFollowsItsChanges) {
    // Selected before the window opens, so the view must take over the current track when it is
    // shown, not only on later changes.
    tracks.select(1);
    window.openByCommand(false);
    EXPECT_EQ(window.objectName(), "Form8");
    EXPECT_EQ(window.windowTitle(), "再生リスト");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settings.LW, "True");
    EXPECT_EQ(button("Command1")->text(), "Close");
    EXPECT_EQ(button("Command1")->toolTip(), "再生リストを閉じます");
    EXPECT_EQ(button("Command2")->text(), "Menu");
    EXPECT_EQ(button("Command2")->toolTip(), "メニュー");
    EXPECT_EQ(view()->model()->rowCount(), 4);
    EXPECT_EQ(view()->model()->index(2, 0).data().toString(), "/m/b/3.mp3");
    EXPECT_EQ(selectedRow(), 1);

    // The selection follows the current track whoever changes it, and the list its edits.
    const struct {
        const char* name;
        std::function<void()> change;
        int rows;
        int selectedRow;
    } steps[] = {
        {"select elsewhere", [&] { tracks.select(3); }, 4, 3},
        {"append", [&] { tracks.append(QStringLiteral("/m/c/5.mp3")); }, 5, 3},
        {"remove before the current", [&] { tracks.removeAt(0); }, 4, 2},
        {"deselect", [&] { tracks.select(-1); }, 4, -1},
        {"replace all",
         [&] {
             tracks.replaceAll({"/x/1.mp3", "/x/2.mp3"});
         },
         2, -1},
        {"clear", [&] { tracks.clear(); }, 0, -1},
    };
    // The steps run in order on one list, so each expectation builds on the one before. Removing
    // row 0 while row 3 is current shifts the selection to row 2. Replacing all rows after a
    // deselect leaves no current track.
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(view()->model()->rowCount(), step.rows) << step.name;
        EXPECT_EQ(selectedRow(), step.selectedRow) << step.name;
    }
}

TEST_F(ListWindowTest, AClickPlaysTheEntryAndAnEmptyListIgnoresClicks) {
    window.openByCommand(false);
    clickRow(2);
    // A click both emits trackSelected with the row and makes it the current index, which the view
    // then shows as selected.
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(tracks.currentIndex(), 2);
    EXPECT_EQ(selectedRow(), 2);

    tracks.clear();
    selected.clear();
    // With no rows, the point (10, 10) hits no entry, so no selection signal may follow and the
    // current index stays at -1.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(tracks.currentIndex(), -1);
}

TEST_F(ListWindowTest, GeometryIsStoredOnClosingAndTheLwRulesDecideTheReopening) {
    const struct {
        const char* name;
        bool closeButton;
        const char* lw;
        bool reopens;
    } cases[] = {
        {"the close box keeps LW", false, "True", true},
        {"Close clears LW", true, "False", false},
    };
    // Both cases share one window and one settings object, so the second case opens at the
    // geometry the first case stored. The first check in each pass confirms that opening uses
    // whatever is stored.
    for (const auto& c : cases) {
        window.openByCommand(false);
        EXPECT_EQ(geometryTwips(), storedTwips()) << c.name;
        // The window is moved and resized in pixels, then read back in twips, so the stored values
        // can be compared with the same rounding.
        window.move(window.pos() + QPoint(30, 15));
        window.resize(window.size() + QSize(60, 45));
        const QRect moved = geometryTwips();
        if (c.closeButton) {
            QTest::mouseClick(button("Command1"), Qt::LeftButton);
        } else {
            window.close();
        }
        EXPECT_FALSE(window.isVisible()) << c.name;
        EXPECT_EQ(settings.LW, c.lw) << c.name;
        EXPECT_EQ(storedTwips(), moved) << c.name;

        // showIfWanted opens the window only when LW is "True", which is what separates the two
        // cases.
        window.showIfWanted(false);  // as at the next start
        EXPECT_EQ(window.isVisible(), c.reopens) << c.name;
        if (c.reopens) {
            EXPECT_EQ(geometryTwips(), moved) << c.name;
            // Closed by the close box, so LW stays "True" for the next case; that case must itself
            // set it to "False" through Close.
            window.close();
        }
    }
}

TEST_F(ListWindowTest, ReopeningByCommandKeepsTheGeometryAndHidingKeepsTheWindowWhereItIs) {
    window.openByCommand(false);
    window.move(window.pos() + QPoint(45, 30));
    const QRect moved = geometryTwips();
    window.openByCommand(false);  // while open: closes (storing) and opens again
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(storedTwips(), moved);
    EXPECT_EQ(geometryTwips(), moved);

    // To the tray and back: hidden, not closed, so a move since opening is kept.
    window.move(window.pos() + QPoint(15, 15));
    const QRect beforeTray = geometryTwips();
    // Hiding does not run the closing path, so the stored geometry stays at `moved` while the
    // window keeps its newer place.
    window.hide();
    window.showIfWanted(false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(geometryTwips(), beforeTray);
    EXPECT_EQ(storedTwips(), moved);
}

TEST_F(ListWindowTest, TheWindowSnapsToItsMinimumSize) {
    window.openByCommand(false);
    const struct {
        double widthTwips, heightTwips;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {4000, 1500, 4000, 2000},
        {2000, 3000, 3000, 3000},
        {1000, 1000, 3000, 2000},
        {3000, 2000, 3000, 2000},
    };
    // The minimum is 3000 × 2000 twips, and each dimension is raised on its own: 4000 × 1500
    // becomes 4000 × 2000, and 2000 × 3000 becomes 3000 × 3000.
    for (const auto& c : cases) {
        window.resize(twipsToPixelsX(c.widthTwips, window), twipsToPixelsY(c.heightTwips, window));
        EXPECT_EQ(window.width(), twipsToPixelsX(c.expectedWidth, window)) << c.widthTwips;
        EXPECT_EQ(window.height(), twipsToPixelsY(c.expectedHeight, window)) << c.heightTwips;
    }
    // A stored size below the minimum opens at the minimum.
    window.close();
    // A stored 100 × 100 twips is below both minimums, so opening must clamp it rather than use it
    // as stored.
    settings.LWWidth = 100;
    settings.LWHeight = 100;
    window.openByCommand(false);
    EXPECT_EQ(window.size(), QSize(twipsToPixelsX(3000, window), twipsToPixelsY(2000, window)));
}

TEST_F(ListWindowTest, DroppedFilesAreAppendedInOrderAndMarkTheListUnsaved) {
    tracks.select(1);
    window.openByCommand(false);
    selected.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/new/z.mp3"), QUrl("https://example.com/x.mp3"),
                  QUrl::fromLocalFile("/new/a b.mp3"), QUrl::fromLocalFile("/new/曲.wav")});
    // The https URL is not a local file, so droppedPaths keeps only the three local paths, in
    // their original order.
    EXPECT_EQ(droppedPaths(data), (QStringList{"/new/z.mp3", "/new/a b.mp3", "/new/曲.wav"}));

    // Onto the list itself.
    QWidget* list = view()->viewport();
    const QPointF at = list->rect().center();
    // The drag-enter event has to be accepted for the viewport to take the following drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list, &drop);

    EXPECT_EQ(tracks.paths(), (QStringList{"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/3.mp3", "/m/b/4.mp3",
                                           "/new/z.mp3", "/new/a b.mp3", "/new/曲.wav"}));
    EXPECT_EQ(view()->model()->rowCount(), 7);
    EXPECT_TRUE(tracks.listChange());
    // Appending leaves the current track at index 1 and emits no selection, so dropping never
    // starts playback.
    EXPECT_EQ(tracks.currentIndex(), 1);
    EXPECT_TRUE(selected.empty());

    // Data without files is not taken; the helper still marks the list when it is asked to.
    QMimeData text;
    text.setText(QStringLiteral("/not/a/drop.mp3"));
    QDragEnterEvent textEnter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(list, &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
    // The flag is reset first so the next check shows that appendDroppedFiles sets it even when it
    // adds nothing.
    tracks.setListChange(false);
    EXPECT_EQ(appendDroppedFiles(tracks, text), 0);
    EXPECT_EQ(tracks.count(), 7);
    EXPECT_TRUE(tracks.listChange());
}

TEST_F(ListWindowTest, MenuPopsUpTheGivenMenuAfterTellingTheOwner) {
    window.openByCommand(false);
    QSignalSpy told(&window, &ListWindow::menuAboutToPopUp);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);  // no menu yet: only the signal
    EXPECT_EQ(told.count(), 1);

    QMenu menu;
    menu.setObjectName(QStringLiteral("MnuMENU"));
    menu.addAction(QStringLiteral("LIST"));
    window.setPopupMenu(&menu);
    // This lambda runs when the signal arrives, and the menu must still be hidden then. That
    // proves the owner is told before the popup appears.
    QObject::connect(&window, &ListWindow::menuAboutToPopUp,
                     [&] { EXPECT_FALSE(menu.isVisible()); });
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_EQ(told.count(), 2);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(ListWindowTest, AlwaysOnTopAppliesToTheWindowAndShowsItWhenWanted) {
    // LW False: only the flag changes.
    window.setAlwaysOnTop(true);
    EXPECT_TRUE(window.isAlwaysOnTop());
    EXPECT_FALSE(window.isVisible());
    window.setAlwaysOnTop(false);

    // Passing true opens the window with the always-on-top flag already applied.
    window.openByCommand(true);
    EXPECT_TRUE(window.isAlwaysOnTop());
    window.close();  // by the close box: LW stays True
    // With LW still "True", changing the flag reopens the closed window fresh, at the stored
    // geometry rather than at its last place.
    window.setAlwaysOnTop(false);
    EXPECT_TRUE(window.isVisible());  // opened afresh, at the stored place
    EXPECT_FALSE(window.isAlwaysOnTop());
    EXPECT_EQ(geometryTwips(), storedTwips());
    window.setAlwaysOnTop(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isAlwaysOnTop());
    // The window is a Qt::Tool window, and stays one after the flag changes.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
}

}  // namespace
}  // namespace orvo
