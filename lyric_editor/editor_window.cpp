/*
 * Forwards user input (drops, file dialogs, buttons and their key shortcuts) to LyricEditor, and
 * redraws itself from the editor's state. refresh() is the single redraw path: title, file names,
 * list, button enablement and position text. It runs whenever the editor emits changed or the
 * engine reports a new stream. The position label also follows the engine's positionChanged signal
 * and a 100 ms timer that runs only while the engine reports Playing. Closing asks about unsaved
 * edits first, then writes the head template and the reaction delay.
 */
#include "lyric_editor/editor_window.h"

#include "lyric_editor/drop_frame.h"
#include "lyric_editor/head_dialog.h"
#include "lyric_editor/lyric_editor.h"
#include "player/playback/media_engine.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace orvo {

namespace {

// Interval of Timer1 in ms, so the position label is redrawn up to ten times a second while
// playing.
constexpr int kTimerMs = 100;

const QString kMediaFilter = QStringLiteral(
    "Media files (*.mp3 *.wav *.wma *.mid *.midi *.rmi *.ogg *.oga *.flac *.m4a *.aac *.avi "
    "*.mpg *.mpeg *.mp4 *.wmv *.mkv *.webm);;All Files (*)");
const QString kLyricFilter = QStringLiteral("Text (*.txt *.olr);;All Files (*)");
// The skin picker offers BMP first. "All Files" lets other names through, and setPicture receives
// them unchanged.
const QString kPictureFilter = QStringLiteral("BMP(*.bmp);;All Files(*)");

// Where the file dialogs start: the media file's folder, else the music folder, else home.
QString startFolder(const QString& mediaPath) {
    if (!mediaPath.isEmpty()) {
        return QFileInfo(mediaPath).absolutePath();
    }
    // writableLocation can return an empty or not yet existing path; the isDir test sends both
    // cases to the home folder.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return QFileInfo(music).isDir() ? music : QDir::homePath();
}

}  // namespace

// Only display text: it must be kept in step by hand with the shortcuts given in buildLayout. The
// arrow keys are the list widget's own navigation, not actions.
const QString EditorWindow::kKeyHint = QStringLiteral(
    "キー操作:  Space / Enter = ④この行を表示   B = ④今の歌詞を消す   E = ⑤歌詞消して終わり\n"
    "P = ③再生   K = 一時停止   ↑ ↓ = 行の選択   Delete = この行を消す   Ctrl+S = ⑥保存\n"
    "Ctrl+O = 音楽ファイルを開く   Ctrl+L = 歌詞を開く   A = ADD HEAD   H = EDIT HEAD   "
    "C = 歌詞の色   I = スキン   Ctrl+Q = 終了");

// Every widget made here is a child of this window and is deleted with it. The editor and engine
// are only referenced and must outlive the window.
EditorWindow::EditorWindow(LyricEditor& editor, MediaEngine& engine, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      engine_(engine),
      mediaFrame_(new DropFrame(QStringLiteral("①ここに音楽ファイルをＤ＆Ｄ"), this)),
      lyricFrame_(new DropFrame(QStringLiteral("②ここに歌詞をＤ＆Ｄ"), this)),
      mediaName_(new QLabel(this)),
      lyricName_(new QLabel(this)),
      addHead_(new QCheckBox(QStringLiteral("ADD HEAD"), this)),
      list_(new QListWidget(this)),
      position_(new QLabel(this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Form1"));
    mediaFrame_->setObjectName(QStringLiteral("Frame1"));
    lyricFrame_->setObjectName(QStringLiteral("Frame2"));
    addHead_->setObjectName(QStringLiteral("Check1"));
    list_->setObjectName(QStringLiteral("List1"));
    position_->setObjectName(QStringLiteral("Label3"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; onPlayStateChanged starts and stops the timer.
    timer_->setInterval(kTimerMs);
    buildLayout();

    connect(mediaFrame_, &DropFrame::filesDropped, this, &EditorWindow::openMediaFiles);
    connect(lyricFrame_, &DropFrame::filesDropped, this, &EditorWindow::openLyricFiles);
    connect(addHead_, &QCheckBox::toggled, this, [this](bool on) { editor_.setAddHead(on); });
    // Fires for the user's clicks and arrow keys. syncList blocks the list's signals, so the rows
    // it sets itself are not sent back to the editor.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { editor_.selectLine(row); });
    connect(&editor_, &LyricEditor::changed, this, &EditorWindow::refresh);
    connect(timer_, &QTimer::timeout, this, &EditorWindow::refreshPosition);
    connect(&engine_, &MediaEngine::newStream, this, &EditorWindow::refresh);
    connect(&engine_, &MediaEngine::positionChanged, this, &EditorWindow::refreshPosition);
    connect(&engine_, &MediaEngine::playStateChanged, this, &EditorWindow::onPlayStateChanged);

    // The toggled connection is already live, so this writes the editor's own value back to it.
    // refresh then fills every widget before the window is shown.
    addHead_->setChecked(editor_.addHead());
    refresh();
    // The list has the focus from the start, so the arrow keys move the current line at once.
    focusLines();
}

// Each command gets a window-wide QAction whose keys call the button's click(). A key therefore
// runs exactly the slots the mouse does. Because click() does nothing on a disabled button, a
// disabled command also ignores its key.
QPushButton* EditorWindow::addButton(const QString& name, const QString& caption,
                                     const QString& keyName, const QList<QKeySequence>& keys) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Clicking keeps the focus on the lyric lines; Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(QStringLiteral("キー: ") + keyName);
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setAutoRepeat(false);  // a key held down must not stamp line after line
    connect(action, &QAction::triggered, button, &QPushButton::click);
    addAction(action);
    return button;
}

QLayout* EditorWindow::lrcOptions() {
    // An .lrc copy for other players, and the time taken off each stamp for reacting by ear.
    auto* row = new QHBoxLayout;
    auto* alsoLrc = new QCheckBox(QStringLiteral("LRCでも保存"), this);
    alsoLrc->setObjectName(QStringLiteral("CheckLrc"));
    // Set before the connect below, so loading the stored value does not call the setter.
    alsoLrc->setChecked(editor_.alsoSaveLrc());
    connect(alsoLrc, &QCheckBox::toggled, this, [this](bool on) { editor_.setAlsoSaveLrc(on); });
    auto* delay = new QSpinBox(this);
    delay->setObjectName(QStringLiteral("ReactionDelay"));
    // 0 to 2000 ms in 10 ms steps. setValue comes before the valueChanged connect, so the stored
    // value is not written back.
    delay->setRange(0, 2000);
    delay->setSingleStep(10);
    delay->setSuffix(QStringLiteral(" ms"));
    delay->setValue(editor_.reactionDelayMs());
    delay->setToolTip(QStringLiteral("ボタンを押すのが遅れる分だけ、タイムを早めます"));
    // Kept when the window closes, with head.ini.
    connect(delay, &QSpinBox::valueChanged, this,
            [this](int ms) { editor_.setReactionDelayMs(ms); });
    row->addWidget(alsoLrc);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("反応の遅れ"), this));
    row->addWidget(delay);
    return row;
}

void EditorWindow::buildLayout() {
    setWindowTitle(LyricEditor::kCaption);
    setMinimumWidth(560);

    auto* openMedia = addButton(QStringLiteral("OpenMediabtn"), QStringLiteral("開く…"),
                                QStringLiteral("Ctrl+O"), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    auto* mediaRow = new QHBoxLayout(mediaFrame_);
    mediaRow->addWidget(mediaName_, 1);
    mediaRow->addWidget(openMedia);
    connect(openMedia, &QPushButton::clicked, this, &EditorWindow::chooseMedia);

    auto* openLyrics = addButton(QStringLiteral("OpenLyricbtn"), QStringLiteral("開く…"),
                                 QStringLiteral("Ctrl+L"), {QKeySequence(Qt::CTRL | Qt::Key_L)});
    auto* editHead = addButton(QStringLiteral("Command10"), QStringLiteral("EDIT HEAD"),
                               QStringLiteral("H"), {QKeySequence(Qt::Key_H)});
    addHead_->setToolTip(QStringLiteral("キー: A"));
    // A toggles the checkbox itself rather than a button; the toggled connection then passes the
    // new state to the editor.
    auto* toggleHead = new QAction(this);
    toggleHead->setShortcut(QKeySequence(Qt::Key_A));
    toggleHead->setAutoRepeat(false);
    connect(toggleHead, &QAction::triggered, addHead_, &QCheckBox::toggle);
    addAction(toggleHead);
    // Ctrl+Q goes through close(), and so through closeEvent, which still asks about unsaved
    // edits.
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    auto* lyricRow = new QHBoxLayout(lyricFrame_);
    lyricRow->addWidget(lyricName_, 1);
    lyricRow->addWidget(addHead_);
    lyricRow->addWidget(editHead);
    lyricRow->addWidget(openLyrics);
    connect(openLyrics, &QPushButton::clicked, this, &EditorWindow::chooseLyrics);
    connect(editHead, &QPushButton::clicked, this, &EditorWindow::editHead);

    // One selected row, matching the document's single current line.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(200);

    auto* play = addButton(QStringLiteral("Command1"), QStringLiteral("③再生"), QStringLiteral("P"),
                           {QKeySequence(Qt::Key_P)});
    auto* pause = addButton(QStringLiteral("Command2"), QStringLiteral("一時停止"),
                            QStringLiteral("K"), {QKeySequence(Qt::Key_K)});
    connect(play, &QPushButton::clicked, &editor_, &LyricEditor::play);
    connect(pause, &QPushButton::clicked, &editor_, &LyricEditor::pause);
    auto* transport = new QHBoxLayout;
    transport->addWidget(play);
    transport->addWidget(pause);
    transport->addStretch();
    transport->addWidget(position_);

    auto* stamp = addButton(
        QStringLiteral("Command3"), QStringLiteral("④今だっ、この行を表示するのは！"),
        QStringLiteral("Space / Enter"),
        {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    stamp->setMinimumHeight(48);
    auto* blankBefore =
        addButton(QStringLiteral("Command4"), QStringLiteral("④今だっ、今の歌詞を消すのは！"),
                  QStringLiteral("B"), {QKeySequence(Qt::Key_B)});
    auto* blankAfter =
        addButton(QStringLiteral("Command6"), QStringLiteral("⑤よっしゃ、歌詞消して終わりや！"),
                  QStringLiteral("E"), {QKeySequence(Qt::Key_E)});
    saveButton_ =
        addButton(QStringLiteral("Command5"), QStringLiteral("⑥音楽フォルダにOLRで保存じゃい！"),
                  QStringLiteral("Ctrl+S"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    auto* remove = addButton(QStringLiteral("Command7"), QStringLiteral("この行を消す"),
                             QStringLiteral("Delete"), {QKeySequence(Qt::Key_Delete)});
    auto* colour = addButton(QStringLiteral("Command8"), QStringLiteral("歌詞の色"),
                             QStringLiteral("C"), {QKeySequence(Qt::Key_C)});
    auto* picture = addButton(QStringLiteral("Command9"), QStringLiteral("スキン"),
                              QStringLiteral("I"), {QKeySequence(Qt::Key_I)});
    // Only these six follow canEdit. Save has its own rule in refresh, and play, pause and the
    // open buttons stay enabled.
    editButtons_ = {stamp, blankBefore, blankAfter, remove, colour, picture};
    connect(stamp, &QPushButton::clicked, &editor_, &LyricEditor::stampCurrentLine);
    connect(blankBefore, &QPushButton::clicked, &editor_, &LyricEditor::blankOutBeforeCurrentLine);
    connect(blankAfter, &QPushButton::clicked, &editor_, &LyricEditor::blankOutAfterCurrentLine);
    connect(saveButton_, &QPushButton::clicked, this, &EditorWindow::saveWithMessage);
    connect(remove, &QPushButton::clicked, &editor_, &LyricEditor::deleteCurrentLine);
    connect(colour, &QPushButton::clicked, this, &EditorWindow::chooseColour);
    connect(picture, &QPushButton::clicked, this, &EditorWindow::choosePicture);

    auto* blanks = new QHBoxLayout;
    blanks->addWidget(blankBefore);
    blanks->addWidget(blankAfter);
    auto* extras = new QHBoxLayout;
    extras->addWidget(remove);
    extras->addWidget(colour);
    extras->addWidget(picture);

    auto* hint = new QLabel(kKeyHint, this);
    hint->setObjectName(QStringLiteral("KeyHint"));
    hint->setWordWrap(true);
    QFont small = hint->font();
    // The key hint is drawn at 85 % of the label's normal font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mediaFrame_);
    layout->addWidget(lyricFrame_);
    layout->addWidget(list_, 1);
    layout->addLayout(transport);
    layout->addWidget(stamp);
    layout->addLayout(blanks);
    layout->addWidget(saveButton_);
    layout->addLayout(lrcOptions());
    layout->addLayout(extras);
    layout->addWidget(hint);

    // The frames themselves take no focus, so the chain starts at the media open button and ends
    // at the skin button.
    setTabOrder(openMedia, addHead_);
    setTabOrder(addHead_, editHead);
    setTabOrder(editHead, openLyrics);
    setTabOrder(openLyrics, list_);
    setTabOrder(list_, play);
    setTabOrder(play, pause);
    setTabOrder(pause, stamp);
    setTabOrder(stamp, blankBefore);
    setTabOrder(blankBefore, blankAfter);
    setTabOrder(blankAfter, saveButton_);
    setTabOrder(saveButton_, remove);
    setTabOrder(remove, colour);
    setTabOrder(colour, picture);
}

void EditorWindow::focusLines() {
    list_->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::refresh() {
    setWindowTitle(editor_.windowTitle());
    const QString media = editor_.mediaPath();
    mediaName_->setText(media.isEmpty() ? QString() : QFileInfo(media).fileName());
    mediaName_->setToolTip(media);
    // lyricSource_ holds the loaded or last saved file name; the unsaved mark is appended only for
    // display.
    QString lyric = lyricSource_;
    if (editor_.hasUnsavedChanges()) {
        lyric += QStringLiteral("  （未保存）");
    }
    lyricName_->setText(lyric);
    syncList();
    const bool canEdit = editor_.canEdit();
    for (QPushButton* button : editButtons_) {
        button->setEnabled(canEdit);
    }
    // Save needs a media file and at least one line, but not a current line, so it stays usable
    // after the last line is stamped.
    saveButton_->setEnabled(!media.isEmpty() && !editor_.lines().isEmpty());
    // The position text can also change with the stream (a media error), so it is redrawn with
    // everything else.
    refreshPosition();
}

void EditorWindow::refreshPosition() {
    const QString error = editor_.mediaError();
    position_->setText(error.isEmpty() ? editor_.positionText()
                                       : QStringLiteral("再生できません: ") + error);
}

void EditorWindow::syncList() {
    const QStringList& lines = editor_.lines();
    const QSignalBlocker quiet(list_);
    // The list is rebuilt only when the count differs, for example after a blank-out line is
    // inserted. A stamp keeps the count, so only the changed text is replaced in place and the
    // items and scroll position stay.
    if (list_->count() != lines.size()) {
        list_->clear();
        list_->addItems(lines);
    } else {
        for (int i = 0; i < lines.size(); ++i) {
            if (list_->item(i)->text() != lines[i]) {
                list_->item(i)->setText(lines[i]);
            }
        }
    }
    const int row = editor_.currentLine();
    // A row of -1 leaves no current item; clearSelection then removes any highlight still left
    // from before.
    list_->setCurrentRow(row);
    if (row < 0) {
        list_->clearSelection();
    } else {
        list_->scrollToItem(list_->item(row));
    }
}

void EditorWindow::onPlayStateChanged() {
    // The timer runs only while playing; any other state stops it and draws the position once.
    if (engine_.playState() == MediaEngine::Playing) {
        timer_->start();
    } else {
        timer_->stop();
    }
    refreshPosition();
}

void EditorWindow::openMediaFiles(const QStringList& paths) {
    editor_.openMedia(paths);
}

void EditorWindow::openLyricFiles(const QStringList& paths) {
    // Unsaved edits are settled before the new files are read, so Cancel keeps the current lines
    // untouched.
    if (paths.isEmpty() || !confirmDiscardingEdits()) {
        return;
    }
    // openLyricText returns an error text on failure and nothing on success. On failure
    // lyricSource_ keeps the old name.
    if (const std::optional<QString> error = editor_.openLyricText(paths)) {
        QMessageBox::warning(this, LyricEditor::kCaption,
                             QStringLiteral("歌詞ファイルを読めませんでした。\n%1").arg(*error));
        return;
    }
    // Only the first path's name is shown, even when several files were passed to the editor.
    lyricSource_ = QFileInfo(paths.first()).fileName();
    refresh();
    focusLines();
}

bool EditorWindow::confirmDiscardingEdits() {
    if (!editor_.hasUnsavedChanges()) {
        return true;
    }
    const auto answer = QMessageBox::question(
        this, LyricEditor::kCaption, QStringLiteral("保存していない変更があります。保存しますか？"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) {
        // A save that fails returns false, so the caller stops too; for example, the window stays
        // open.
        return saveWithMessage();
    }
    return answer == QMessageBox::Discard;
}

bool EditorWindow::saveWithMessage() {
    const WriteResult result = editor_.save();
    // WriteResult tests as true on success; result.error carries the reason otherwise.
    if (!result) {
        QMessageBox::warning(this, LyricEditor::kCaption,
                             QStringLiteral("保存できませんでした。\n%1\n%2")
                                 .arg(editor_.lyricPath(), result.error));
        return false;
    }
    // The shown name becomes that of editor_.lyricPath(), the file just written, which can differ
    // from the file loaded.
    lyricSource_ = QFileInfo(editor_.lyricPath()).fileName();
    refresh();
    return true;
}

void EditorWindow::chooseMedia() {
    const QString path = QFileDialog::getOpenFileName(
        this, mediaFrame_->title(), startFolder(editor_.mediaPath()), kMediaFilter);
    if (!path.isEmpty()) {
        // Goes through the same path as a drop on Frame1.
        openMediaFiles({path});
    }
}

void EditorWindow::chooseLyrics() {
    const QString path = QFileDialog::getOpenFileName(
        this, lyricFrame_->title(), startFolder(editor_.mediaPath()), kLyricFilter);
    if (!path.isEmpty()) {
        openLyricFiles({path});
    }
}

void EditorWindow::chooseColour() {
    // LyricDocument::setColour needs a current line, so the dialog is not opened without one.
    if (!editor_.canEdit()) {
        return;
    }
    // White is offered when the lyrics have no colour line yet.
    QColor initial = Qt::white;
    if (const std::optional<qint32> value = editor_.colour()) {
        // lyricColourRgb and lyricColourValue convert between the stored qint32 and its red, green
        // and blue parts in both directions.
        const Rgb rgb = lyricColourRgb(*value);
        initial = QColor(rgb.red, rgb.green, rgb.blue);
    }
    const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("歌詞の色"));
    // Cancel returns an invalid colour, which leaves the lyrics unchanged.
    if (chosen.isValid()) {
        editor_.setColour(lyricColourValue(chosen.red(), chosen.green(), chosen.blue()));
    }
}

void EditorWindow::choosePicture() {
    if (!editor_.canEdit()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("スキン"), startFolder(editor_.mediaPath()), kPictureFilter);
    if (!path.isEmpty()) {
        editor_.setPicture(path);
    }
}

void EditorWindow::editHead() {
    // The dialog shows the current head lines. OK stores all five, empty ones included; Cancel
    // changes nothing.
    HeadDialog dialog(editor_.headLines(), this);
    if (dialog.exec() == QDialog::Accepted) {
        editor_.setHeadLines(dialog.lines());
    }
    // The focus goes back to the lines whichever way the dialog ended.
    focusLines();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // Cancel, or a failed save, ignores the event, so the window stays open and nothing more is
    // written.
    if (!confirmDiscardingEdits()) {
        event->ignore();
        return;
    }
    // The head template and reaction delay are written even after Discard. A failure is only
    // reported and does not stop the close.
    const WriteResult head = editor_.saveHeadTemplate();
    if (!head) {
        QMessageBox::warning(
            this, LyricEditor::kCaption,
            QStringLiteral("head.ini を保存できませんでした。\n%1").arg(head.error));
    }
    const WriteResult delay = editor_.saveReactionDelay();
    if (!delay) {
        QMessageBox::warning(
            this, LyricEditor::kCaption,
            QStringLiteral("reaction_delay.ini を保存できませんでした。\n%1").arg(delay.error));
    }
    event->accept();
    // Emitted only after the event is accepted and both settings writes were tried.
    emit closed();
}

}  // namespace orvo
