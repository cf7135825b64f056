#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace orvo {

class TrackList;

// The track number dialog `Form2` ("曲番指定"): the user types the number of the track to play.
// Closing it in any way (Enter in `Text1`, Escape, the close box) applies the text: a number
// (decimals allowed) from above 0 up to the track count selects track round(number - 1), halves
// to even, through TrackList::select(); any other text selects nothing. Not modal.
class TrackNumberDialog : public QDialog {
    Q_OBJECT

public:
    // Where the dialog opens, from the main window's top left corner.
    static constexpr double kRightTwips = 6480;
    static constexpr double kDownTwips = 960;

    // The dialog is a child window of `mainWindow`.
    TrackNumberDialog(TrackList& tracks, QWidget& mainWindow);

    // Fills `Text1` with the current track number and `Label1` with the track count, places the
    // dialog beside the main window and shows it, topmost while `alwaysOnTop`. While the dialog
    // is already open this only raises it, keeping what the user typed.
    void present(bool alwaysOnTop);

public slots:
    // Every way of closing ends here: applies the text, leaves the topmost band, then closes.
    void done(int result) override;

private:
    TrackList& tracks_;
    QWidget& main_;
    QLineEdit* text_;
    QLabel* count_;
    bool applied_ = true;  // nothing to apply until the dialog is presented
};

}  // namespace orvo
