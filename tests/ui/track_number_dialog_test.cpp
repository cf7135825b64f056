/*
 * Tests a dialog for jumping to a track by typed number, using a five-entry TrackList and a
 * fixed-size main window. Each test records every index the list reports through trackSelected. It
 * then drives the dialog with present, typed text and key clicks, and checks the dialog's
 * contents, position, selection and stays-on-top flag.
 */
#include "player/playback/ui/track_number_dialog.h"
#include "player/library/track_list.h"
#include "player/playback/ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace orvo {
namespace {

class TrackNumberDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 5; ++i) {
            tracks.append(QStringLiteral("/music/cd/%1.mp3").arg(i));
        }
        // Fixed geometry gives the placement check a known anchor.
        main.setGeometry(50, 60, 700, 200);
        main.show();
        // Connected after the dialog is built, so every selection, whatever its source, lands in
        // selected in emission order.
        QObject::connect(&tracks, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selected.push_back(s.index); });
    }

    QLineEdit* text() const { return dialog->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QString label(const char* name) const {
        return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    QWidget main;
    TrackList tracks;
    TrackNumberDialog* dialog = new TrackNumberDialog(tracks, main);
    std::vector<int> selected;  // (QList's == trips the sanitizer on two empty lists)
};

TEST_F(TrackNumberDialogTest, OpensFilledInBesideTheMainWindow) {
    tracks.select(1);
    // Dropping whatever select(1) may have reported leaves only selections made by the dialog.
    selected.clear();
    dialog->present(false);
    EXPECT_EQ(dialog->objectName(), "Form2");
    EXPECT_EQ(dialog->windowTitle(), "曲番指定");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(text()->text(), "2");
    EXPECT_EQ(label("Label1"), "/ 5");
    EXPECT_EQ(label("Label2"), "Enterでも決定可能");
    // The offset is given in twips and converted against the main window, so the expected top-left
    // follows its metrics.
    const QPoint offset(twipsToPixelsX(6480, main), twipsToPixelsY(960, main));
    EXPECT_EQ(dialog->frameGeometry().topLeft(), main.frameGeometry().topLeft() + offset);

    text()->setText(QStringLiteral("4"));
    dialog->present(false);  // already open: keeps what was typed
    EXPECT_EQ(text()->text(), "4");
    // Neither opening nor reopening selects anything.
    EXPECT_TRUE(selected.empty());
}

TEST_F(TrackNumberDialogTest, EnterSelectsTheTypedTrackNumber) {
    const struct {
        const char* text;
        int index;  // -1: nothing selected
    } rows[] = {
        {"1", 0},    {"5", 4},   {"0", -1},   {"-1", -1}, {"6", -1},
        {"abc", -1}, {"2.5", 2}, {"3.5", 2},  {" 3 ", 2}, {"0.5", 0},
        {"0.4", -1}, {"4.6", 4}, {"5.5", -1}, {"", -1},   {"3abc", -1},
    };
    // The rows fix where fractions land: 0.4 and 5.5 select nothing, 0.5 the first track, and both
    // 2.5 and 3.5 the third. Padding spaces are accepted, but trailing letters are not.
    for (const auto& row : rows) {
        selected.clear();
        dialog->present(false);
        text()->setText(QString::fromUtf8(row.text));
        QTest::keyClick(text(), Qt::Key_Return);
        // Return closes the dialog even when the entry selects nothing.
        EXPECT_FALSE(dialog->isVisible()) << row.text;
        EXPECT_EQ(selected, row.index < 0 ? std::vector<int>{} : std::vector<int>{row.index})
            << row.text;
    }
}

TEST_F(TrackNumberDialogTest, EveryWayOfClosingAppliesOnce) {
    dialog->present(false);
    text()->setText(QStringLiteral("3"));
    dialog->close();
    // Closing through close() applies the typed number, so 3 gives index 2.
    EXPECT_EQ(selected, std::vector<int>{2});

    dialog->present(false);
    text()->setText(QStringLiteral("4"));
    QTest::keyClick(text(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Escape applies the typed number as well; it does not cancel.
    EXPECT_EQ(selected, (std::vector<int>{2, 3}));

    dialog->close();  // already closed: nothing more
    EXPECT_EQ(selected, (std::vector<int>{2, 3}));
}

TEST_F(TrackNumberDialogTest, TopmostOnlyWhileOpenWithAlwaysOnTop) {
    dialog->present(true);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(text(), Qt::Key_Return);
    // The flag is dropped on closing, so a later present(false) opens a normal window.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog->present(false);
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace orvo
