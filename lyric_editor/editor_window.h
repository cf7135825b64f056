#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace orvo {

class DropFrame;
class LyricEditor;
class MediaEngine;

// The editor's main window `Form1`: the drop targets for the media file (`Frame1`) and the lyric
// text (`Frame2`), the lyric lines (`List1`), the command buttons `Command1` to `Command10`, the
// position label `Label3` and the window title that names the missing step.
//
// Every command button also has a key, so that lines can be timed by ear without the mouse
// (kKeyHint, shown in the window). The position label runs with `Timer1` while the engine plays.
//
// Closing, and loading another lyric text, first ask about unsaved edits (save, discard or
// cancel). Closing then writes head.ini and emits closed().
class EditorWindow : public QWidget {
    Q_OBJECT

public:
    static const QString kKeyHint;

    EditorWindow(LyricEditor& editor, MediaEngine& engine, QWidget* parent = nullptr);

    // Gives the keyboard focus to the lyric lines (where the arrow keys move the current line).
    void focusLines();

    // Loads files as if they had been dropped on `Frame1` / `Frame2`.
    void openMediaFiles(const QStringList& paths);
    void openLyricFiles(const QStringList& paths);

signals:
    // The user closed the window and head.ini has been written: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* lrcOptions();
    QPushButton* addButton(const QString& name, const QString& caption, const QString& keyName,
                           const QList<QKeySequence>& keys);
    void buildLayout();
    void refresh();
    void refreshPosition();
    void syncList();
    void onPlayStateChanged();
    // True when there is nothing unsaved or the user saved or discarded it.
    bool confirmDiscardingEdits();
    bool saveWithMessage();
    void chooseMedia();
    void chooseLyrics();
    void chooseColour();
    void choosePicture();
    void editHead();

    LyricEditor& editor_;
    MediaEngine& engine_;
    DropFrame* mediaFrame_;
    DropFrame* lyricFrame_;
    QLabel* mediaName_;
    QLabel* lyricName_;
    QCheckBox* addHead_;
    QListWidget* list_;
    QLabel* position_;
    QTimer* timer_;
    QList<QPushButton*> editButtons_;  // those that need a media file and a current line
    QPushButton* saveButton_ = nullptr;
    QString lyricSource_;  // the file name of the lines shown: loaded or last saved
};

}  // namespace orvo
