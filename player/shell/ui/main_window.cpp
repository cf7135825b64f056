/*
 * Builds the player's main window and wires it to a PlayerSession. The constructor lays out the
 * widgets, builds the menus from mainMenuTree, fills a name-to-handler table, connects the
 * session's signals, and then shows the settings and the no-track state. Buttons, menu actions and
 * key commands all reach behaviour through runCommand, which looks up handlers_ by object name, so
 * a button, a menu entry and a key can share one command. Session signals flow the other way and
 * update the counter, the status panels, the skin view and which commands are enabled. Handlers
 * registered later through setCommandHandler replace or add entries in the same table.
 */
#include "player/shell/ui/main_window.h"

#include "common/list_number.h"
#include "common/wildcard.h"
#include "player/app/player_session.h"
#include "player/library/list_commands.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/library/playlist_file.h"
#include "player/playback/media_engine.h"
#include "player/playback/program_commands.h"
#include "player/playback/status_text.h"
#include "player/playback/ui/twips.h"
#include "player/shell/key_commands.h"
#include "player/shell/ui/app_icon.h"
#include "player/shell/ui/list_window.h"
#include "player/shell/ui/main_menus.h"
#include "player/shell/ui/path_combo_box.h"
#include "player/shell/ui/prompts.h"
#include "player/shell/ui/skin_view.h"
#include "player/shell/ui/transport_icons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvo {

namespace {

// Window heights in twips, converted to pixels with twipsToPixelsY. The smaller height is used
// when the lyric setting ends in "SKIN" (see applySettingsView).
constexpr int kWindowHeightTwips = 3300;
constexpr int kNoSkinHeightTwips = 2475;
// Refresh period of the status panels while playing: 100 ms gives ten updates a second.
constexpr int kStatusIntervalMs = 100;

// One transport button. The name is both the widget's object name and its key in handlers_, and
// the tooltip is UTF-8 text.
struct TransportButton {
    const char* name;
    const char* toolTip;
    TransportIcon icon;
};

// The order here is the order on screen. bindCommands looks each button up again by this name, so
// a renamed entry also needs a matching row in bindCommands' table.
const TransportButton kTransport[] = {
    {"Recdbtn", "フォルダ頭出し", TransportIcon::FolderStart},
    {"Rebtn", "１曲前へ", TransportIcon::Back},
    {"Playbtn", "再生・一時停止・再開", TransportIcon::Play},
    {"Stopbtn", "停止", TransportIcon::Stop},
    {"Forbtn", "１曲次へ", TransportIcon::Forward},
    {"Nextbtn", "次の曲へ", TransportIcon::Next},
    {"Forcdbtn", "次のフォルダへ", TransportIcon::NextFolder},
};

struct MenuButton {
    const char* name;
    const char* caption;
    const char* toolTip;
    const char* menu;
};

// Each button pops up the menu whose object name is in the last field. That name must exist in
// mainMenuTree, or popUp finds no menu and the click does nothing.
const MenuButton kMenuButtons[] = {
    {"Command1", "OPTION", "表示オプションの変更", "Mnuoption"},
    {"Command2", "LIST", "再生リストの操作", "Mnufile"},
    {"Command3", "DIRECTORY", "フォルダ関係の操作", "Mnudir"},
    {"Command4", "PROGRAM", "プログラムリストの操作", "Mnupro"},
};

// Qt's file dialogs take "name (pattern);;name (pattern)".
const QString kLoadFilter = QStringLiteral(
    "拡張Orvoリスト(*.ovl2);;Orvoリスト(*.ovl);;プレイリスト(*.m3u *.m3u8 "
    "*.pls);;全てのファイル(*)");
const QString kSaveFilter = QStringLiteral("Orvoリスト(*.ovl);;全てのファイル(*)");
// This string must equal the M3U8 part of kSaveListFilter exactly, because saveList compares the
// filter the user chose against it.
const QString kM3u8Filter = QStringLiteral("M3U8プレイリスト(*.m3u8)");
const QString kSaveListFilter =
    QStringLiteral("Orvoリスト(*.ovl);;M3U8プレイリスト(*.m3u8);;全てのファイル(*)");
const QString kSave2Filter = QStringLiteral("拡張Orvoリスト(*.ovl2)");

}  // namespace

MainWindow::MainWindow(PlayerSession& session, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), session_(session), prompts_(prompts) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kNoTrackCaption);
    setWindowIcon(appIcon());
    // Widgets come first: buildMenus, bindCommands and connectSession look up widgets and menu
    // actions that must already exist.
    buildWidgets();
    buildMenus();
    bindCommands();
    connectSession();
    applySettingsView();
    // The window starts in the no-track state, with the track-dependent commands disabled until
    // the controller reports an opened track.
    showNoTrack();
    refreshFileBox();
}

// --- construction -----------------------------------------------------------------------------

void MainWindow::buildWidgets() {
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(6, 6, 6, 2);
    columns->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    columns->addLayout(left, 1);

    // Track list and play mode.
    auto* top = new QHBoxLayout;
    trackBox_ = new PathComboBox(central);
    trackBox_->setObjectName(QStringLiteral("Combo1"));
    // The combo box uses the session's TrackList directly as its model, so list edits show up
    // without any copying.
    trackBox_->setModel(&session_.tracks);
    // Large libraries: never measure every entry, and let the view assume equal rows.
    trackBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    trackBox_->setMinimumContentsLength(20);
    trackBox_->setMaxVisibleItems(20);
    // qobject_cast yields null if the popup view is not a QListView, and then these settings are
    // skipped.
    if (auto* view = qobject_cast<QListView*>(trackBox_->view())) {
        view->setUniformItemSizes(true);
        // ElideLeft trims long entries at the start, which keeps the end of each path visible.
        view->setTextElideMode(Qt::ElideLeft);
    }
    top->addWidget(trackBox_, 1);
    // Files dropped from the desktop onto the track list are appended in drop order.
    trackBox_->setAcceptDrops(true);
    // Drag and drop on the box is handled in eventFilter, which intercepts its drag-enter,
    // drag-move and drop events.
    trackBox_->installEventFilter(this);
    modeBox_ = new QComboBox(central);
    modeBox_->setObjectName(QStringLiteral("OptionCombo"));
    modeBox_->setToolTip(QStringLiteral("再生オプション"));
    for (const QString& name : playModeNames()) {
        modeBox_->addItem(name);
    }
    // No mode is shown until the controller reports one, through playModeChanged or through
    // applySettingsView when the mode is 0 or more.
    modeBox_->setCurrentIndex(-1);
    top->addWidget(modeBox_);
    left->addLayout(top);

    // Transport, counter and volume.
    auto* transport = new QHBoxLayout;
    transport->setSpacing(2);
    for (const TransportButton& b : kTransport) {
        auto* button = new QToolButton(central);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.toolTip));
        button->setIcon(transportIcon(b.icon));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(false);
        // NoFocus keeps the keyboard focus in the key box, so keys keep working after a button is
        // clicked.
        button->setFocusPolicy(Qt::NoFocus);
        transport->addWidget(button);
    }
    transport->addSpacing(8);
    counter_ = new QLabel(QStringLiteral("0 / 0"), central);
    counter_->setObjectName(QStringLiteral("Label1"));
    counter_->setToolTip(QStringLiteral("今の曲／全曲数　クリックすると指定可能"));
    counter_->setCursor(Qt::PointingHandCursor);
    // The label is sized for the widest expected counter text, so it does not change width as the
    // numbers change.
    counter_->setMinimumWidth(
        counter_->fontMetrics().horizontalAdvance(QStringLiteral("* 00000 / 00000")));
    // Mouse releases on the label are caught in eventFilter and raise trackNumberRequested.
    counter_->installEventFilter(this);
    transport->addWidget(counter_);
    transport->addStretch(1);
    volume_ = new QScrollBar(Qt::Horizontal, central);
    volume_->setObjectName(QStringLiteral("VolumeScr"));
    // The range comes from the engine's limits; a step moves 100 units and a page 500 units within
    // it.
    volume_->setRange(MediaEngine::kMinVolume, MediaEngine::kMaxVolume);
    volume_->setSingleStep(100);
    volume_->setPageStep(500);
    volume_->setToolTip(QStringLiteral("音量"));
    volume_->setFixedWidth(110);
    volume_->setFocusPolicy(Qt::NoFocus);
    transport->addWidget(volume_);
    left->addLayout(transport);

    // Menu buttons, list position, version and the keyboard box.
    auto* commands = new QHBoxLayout;
    commands->setSpacing(3);
    for (const MenuButton& b : kMenuButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), central);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.toolTip));
        button->setFocusPolicy(Qt::NoFocus);
        const QString menuName = QString::fromLatin1(b.menu);
        // The menu name is captured by value because `b` lives only for this loop pass.
        connect(button, &QPushButton::clicked, this, [this, menuName] { popUp(menuName); });
        commands->addWidget(button);
    }
    listBar_ = new QProgressBar(central);
    listBar_->setObjectName(QStringLiteral("Bar1"));
    listBar_->setToolTip(QStringLiteral("曲の位置"));
    listBar_->setTextVisible(false);
    listBar_->setMaximumHeight(10);
    listBar_->setMinimumWidth(40);
    commands->addWidget(listBar_, 1);
    version_ = new QLabel(QStringLiteral("version 2.0"), central);
    version_->setObjectName(QStringLiteral("Label4"));
    version_->setCursor(Qt::PointingHandCursor);
    // Releases on the version label are caught in eventFilter and raise aboutRequested.
    version_->installEventFilter(this);
    commands->addWidget(version_);
    // A tiny line edit that acts only as the keyboard input point: eventFilter turns each key
    // press into a command and clears the box again.
    keyBox_ = new QLineEdit(central);
    keyBox_->setObjectName(QStringLiteral("Text1"));
    keyBox_->setToolTip(QStringLiteral(
        "ここが点滅しているならキーボードで操作出来ます,点滅してない場合はクリックします"));
    keyBox_->setFixedWidth(22);
    keyBox_->installEventFilter(this);
    commands->addWidget(keyBox_);
    left->addLayout(commands);

    skin_ = new SkinView(central);
    left->addWidget(skin_, 1);

    // Program list and list files.
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    programView_ = new QListView(central);
    programView_->setObjectName(QStringLiteral("List1"));
    programView_->setModel(&session_.program);
    programView_->setUniformItemSizes(true);
    programView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    programView_->setToolTip(QStringLiteral("プログラムリスト"));
    programView_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(programView_, 1);
    patternBox_ = new QComboBox(central);
    patternBox_->setObjectName(QStringLiteral("Combo2"));
    patternBox_->setToolTip(QStringLiteral("OVL2かOVLかSKINを選ぶ"));
    // Only two patterns are offered; refreshFileBox widens "*.ovl" to the other list and playlist
    // formats.
    patternBox_->addItems({QStringLiteral("*.ovl"), QStringLiteral("*.skn")});
    patternBox_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(patternBox_);
    fileBox_ = new QListWidget(central);
    fileBox_->setObjectName(QStringLiteral("File1"));
    fileBox_->setToolTip(QStringLiteral("ダブルクリックで開きます"));
    fileBox_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(fileBox_, 1);
    auto* rightBox = new QWidget(central);
    rightBox->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightBox->setFixedWidth(150);
    columns->addWidget(rightBox);
    setCentralWidget(central);

    // Status bar: time / file name / folder name.
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setToolTip(QStringLiteral("時間／曲ファイル名／フォルダ名"));
    status->setSizeGripEnabled(false);
    timePanel_ = new QLabel(status);
    timePanel_->setObjectName(QStringLiteral("StatusPanel1"));
    timePanel_->setMinimumWidth(
        timePanel_->fontMetrics().horizontalAdvance(QStringLiteral("-00:00 / 00:00")));
    // Clicking the time panel toggles between elapsed and remaining time (see eventFilter).
    timePanel_->installEventFilter(this);
    filePanel_ = new QLabel(status);
    filePanel_->setObjectName(QStringLiteral("StatusPanel2"));
    folderPanel_ = new QLabel(status);
    folderPanel_->setObjectName(QStringLiteral("StatusPanel3"));
    for (QLabel* panel : {filePanel_, folderPanel_}) {
        panel->setMinimumWidth(40);
        // An Ignored horizontal policy lets long file and folder names be cut off instead of
        // widening the window.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    status->addWidget(timePanel_);
    // Extra status-bar width is shared 3:2 between the file panel and the folder panel.
    status->addWidget(filePanel_, 3);
    status->addWidget(folderPanel_, 2);
    setStatusBar(status);

    // The timer is not started here; updateStatusTimer runs it only while the engine is playing.
    statusTimer_ = new QTimer(this);
    statusTimer_->setObjectName(QStringLiteral("Timer2"));
    statusTimer_->setInterval(kStatusIntervalMs);
    connect(statusTimer_, &QTimer::timeout, this, [this] {
        // The controller ticks first, so refreshStatus shows the time that was just updated.
        session_.controller.statusTick();
        refreshStatus();
    });
    // The width is a fixed 620 pixels, while the height is converted from twips at this widget's
    // vertical resolution.
    resize(620, twipsToPixelsY(kWindowHeightTwips, *this));
}

void MainWindow::buildMenus() {
    // menus_ maps the object name of every menu, top-level or nested, to the menu itself;
    // findChildren searches recursively, so all sub-menus are registered. A duplicate name would
    // overwrite the earlier entry.
    for (const MenuEntry& entry : mainMenuTree()) {
        QMenu* root = buildMenu(entry, this);
        menus_[entry.objectName] = root;
        for (QMenu* sub : root->findChildren<QMenu*>()) {
            menus_[sub->objectName()] = sub;
        }
    }
}

// Linear search over every registered menu's actions, returning the first match in menus_ order,
// or null. A sub-menu's menu action shares the sub-menu's name, so it can be found too. Several
// callers use the result without a null check, which requires names such as "Mnuscan" and
// "Mnufull" to stay in the menu tree.
QAction* MainWindow::action(const QString& objectName) const {
    for (const auto& [name, menu] : menus_) {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == objectName) {
                return a;
            }
        }
    }
    return nullptr;
}

QMenu* MainWindow::menu(const QString& objectName) const {
    const auto it = menus_.find(objectName);
    return it == menus_.end() ? nullptr : it->second;
}

// Registers or replaces a handler and enables the matching action, which undoes the disabling done
// in bindCommands. No new connection is needed, because the action's triggered signal already goes
// to runCommand, which looks up handlers_ when it is triggered.
void MainWindow::setCommandHandler(const QString& objectName, std::function<void()> handler) {
    handlers_[objectName] = std::move(handler);
    if (QAction* a = action(objectName)) {
        a->setEnabled(true);
    }
}

void MainWindow::bindCommands() {
    PlaybackController& c = session_.controller;
    // Each row lists the names that share one handler; for example, the Play button and the
    // Mnuplay menu entry both call playPause. The lambdas hold the session's controller by
    // reference, so the session must outlive the window.
    const std::pair<QStringList, std::function<void()>> table[] = {
        {{"Playbtn", "Mnuplay"}, [&c] { c.playPause(); }},
        {{"Stopbtn", "Mnustop"}, [&c] { c.stop(); }},
        {{"Rebtn", "MnuRe"}, [&c] { c.back(); }},
        {{"Forbtn", "Mnufor"}, [&c] { c.forward(); }},
        {{"Nextbtn", "Mnunext"}, [&c] { c.next(); }},
        {{"Recdbtn", "Mnurecd"}, [&c] { c.folderStart(); }},
        {{"Forcdbtn", "Mnuforcd"}, [&c] { c.nextFolder(); }},
        {{"Mnu2x"}, [this] { chooseDisplaySize(MediaEngine::DoubleSize); }},
        {{"Mnudefsize"}, [this] { chooseDisplaySize(MediaEngine::DefaultSize); }},
        {{"Mnuhalf"}, [this] { chooseDisplaySize(MediaEngine::HalfSize); }},
        {{"Mnufull"}, [this] { toggleFullScreen(); }},
        {{"Mnuscan"}, [this] { toggleScan(); }},
        {{"Mnualway"}, [this] { toggleAlwaysOnTop(); }},
        {{"Mnuconfig"}, [this] { emit configRequested(); }},
        {{"Mnuls"}, [this] { session_.edits.sort(); }},
        {{"Mnusave"}, [this] { saveList(false); }},
        {{"Mnusave2"}, [this] { saveList(true); }},
        {{"Mnuload"}, [this] { loadList(); }},
        {{"Mnudel"}, [this] { session_.edits.deleteCurrentTrack(); }},
        {{"Mnudelcd"}, [this] { session_.edits.deleteCurrentCd(); }},
        {{"Mnuclear"}, [this] { session_.edits.clear(); }},
        {{"MnuCpydir"}, [this] { copyToFolder(); }},
        {{"Mnuproadd1"}, [this] { addCurrentToProgram(session_.tracks, session_.program); }},
        {{"Mnuproaddcd"}, [this] { addCdToProgram(session_.tracks, session_.program); }},
        {{"Mnuproadd"}, [this] { addAllToProgram(session_.tracks, session_.program); }},
        {{"Mnuprodel"}, [this] { deleteProgramEntry(session_.program); }},
        {{"Mnuproclear"},
         [this] {
             clearProgram(session_.program, [this](const QString& title) {
                 return prompts_.question(title, QStringLiteral("Are you sure?"));
             });
         }},
        {{"Mnuovl"}, [this] { saveProgramAsList(); }},
        {{"Mnuexit"}, [this] { close(); }},
    };
    // Each handler is copied into handlers_ under every one of its names.
    for (const auto& [names, handler] : table) {
        for (const QString& name : names) {
            handlers_[name] = handler;
        }
    }
    for (const TransportButton& b : kTransport) {
        // These buttons were created in buildWidgets under the same names, so bindCommands must
        // run after buildWidgets.
        auto* button = findChild<QToolButton*>(QString::fromLatin1(b.name));
        const QString name = button->objectName();
        // Clicks go through runCommand, so the button always runs whatever handler is registered
        // when it is clicked.
        connect(button, &QToolButton::clicked, this, [this, name] { runCommand(name); });
    }
    for (const auto& [menuName, menu] : menus_) {
        for (QAction* a : menu->actions()) {
            // Only leaf actions get a command; sub-menu entries, separators and unnamed actions
            // are skipped.
            if (a->menu() || a->isSeparator() || a->objectName().isEmpty()) {
                continue;
            }
            const QString name = a->objectName();
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            // Entries whose command is provided elsewhere stay disabled until it is registered.
            if (!handlers_.count(name) && !name.startsWith(QStringLiteral("Mnutask"))) {
                a->setEnabled(false);
            }
        }
    }
    // These three entries only display the file name, folder name and lyric line that showTrack
    // and the lyric signal write into their captions. They are disabled so they cannot be
    // triggered.
    for (const char* info : {"Mnutasktitle", "Mnutaskfold", "Mnutasklyric"}) {
        action(QString::fromLatin1(info))->setEnabled(false);
    }
    connect(patternBox_, &QComboBox::currentIndexChanged, this, [this] { refreshFileBox(); });
    connect(fileBox_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openFileBoxEntry(item->text()); });
    // activated fires only on a user choice and not on setCurrentIndex, so syncing the box from
    // the session does not loop back into select.
    connect(trackBox_, &QComboBox::activated, this, [this](int index) {
        session_.tracks.select(index);
        focusKeyboardBox();
    });
    connect(modeBox_, &QComboBox::activated, this, [this](int index) {
        session_.controller.setPlayMode(index);
        focusKeyboardBox();
    });
    // The row of the clicked entry is passed to the controller as the program entry to play.
    connect(programView_, &QListView::clicked, this, [this](const QModelIndex& index) {
        session_.controller.playProgramEntry(index.row());
    });
    // valueChanged also fires when stepVolume calls setValue, so key steps update the engine and
    // the settings here too. applySettingsView blocks this signal while it writes the engine's
    // value back to the bar.
    connect(volume_, &QScrollBar::valueChanged, this, [this](int value) {
        session_.engine().setVolume(value);
        session_.settings.volume = value;
    });
}

void MainWindow::runCommand(const QString& objectName) {
    // Unknown names and empty handlers are ignored without any message.
    const auto it = handlers_.find(objectName);
    if (it != handlers_.end() && it->second) {
        it->second();
    }
}

// --- showing the session ----------------------------------------------------------------------

void MainWindow::connectSession() {
    PlayerSession& s = session_;
    connect(&s.controller, &PlaybackController::trackOpened, this, &MainWindow::showTrack);
    connect(&s.controller, &PlaybackController::noTrackState, this, &MainWindow::showNoTrack);
    connect(&s.controller, &PlaybackController::playModeChanged, this,
            [this](int mode) { modeBox_->setCurrentIndex(mode); });
    // The track box follows the list's current index, including index changes that do not come
    // from opening a track.
    connect(&s.tracks, &TrackList::currentIndexChanged, this,
            [this](int index) { trackBox_->setCurrentIndex(index); });
    // When the list's unsaved mark changes, the counter switches between the computed position
    // text and the last title-scroll text.
    connect(&s.tracks, &TrackList::listChangeChanged, this, [this] { updateCounter(); });
    connect(&s.program, &ProgramList::currentIndexChanged, this,
            [this](int index) { programView_->setCurrentIndex(session_.program.index(index)); });
    connect(&s.title, &TitleScroll::captionChanged, this, &QWidget::setWindowTitle);
    connect(&s.title, &TitleScroll::counterTextChanged, this, [this](const QString& text) {
        // The text is remembered so updateCounter can bring it back once the list is no longer
        // marked as changed.
        lastCounterText_ = text;
        updateCounter();
    });
    connect(&s.lyrics, &LyricDisplay::currentTextChanged, this, [this](const QString& text) {
        skin_->currentLine()->setText(text);
        // The tray menu's lyric entry mirrors the current lyric line.
        action(QStringLiteral("Mnutasklyric"))->setText(text);
    });
    connect(&s.lyrics, &LyricDisplay::nextTextChanged, skin_->nextLine(), &QLabel::setText);
    connect(&s.lyrics, &LyricDisplay::colourChanged, skin_, &SkinView::setLyricColour);
    connect(&s.engine(), &MediaEngine::playStateChanged, this,
            [this](MediaEngine::PlayState state) {
                auto* play = findChild<QToolButton*>(QStringLiteral("Playbtn"));
                // The Play button shows a pause icon only while playing; any other state shows the
                // play icon.
                play->setIcon(transportIcon(state == MediaEngine::Playing ? TransportIcon::Pause
                                                                          : TransportIcon::Play));
                // The timer is started or stopped first, then the panels are refreshed at once, so
                // a pause or stop shows without waiting for a tick.
                updateStatusTimer();
                refreshStatus();
            });
    connect(&s, &PlayerSession::settingsApplied, this, &MainWindow::applySettingsView);
}

void MainWindow::showTrack(const TrackSelection& selection) {
    // Single-track commands are always enabled; multi-track commands are enabled only when the
    // selection allows movement, and nothing is disabled here.
    setCommandsEnabled(singleTrackCommands(), true);
    if (selection.movementEnabled) {
        setCommandsEnabled(multiTrackCommands(), true);
    }
    lastCounterText_ = selection.counterText;
    updateCounter();
    filePanel_->setText(selection.fileName);
    folderPanel_->setText(selection.cdName);
    filePanel_->setToolTip(selection.path);
    // The tray menu's info entries take the track's file and folder names as captions.
    action(QStringLiteral("Mnutasktitle"))->setText(selection.fileName);
    action(QStringLiteral("Mnutaskfold"))->setText(selection.cdName);
    trackBox_->setCurrentIndex(selection.index);
    refreshStatus();
}

void MainWindow::showNoTrack() {
    setCommandsEnabled(noTrackDisabledCommands(), false);
    filePanel_->clear();
    folderPanel_->clear();
    filePanel_->setToolTip(QString());
    timePanel_->clear();
    // The counter falls back to the title scroll's current counter text.
    lastCounterText_ = session_.title.counterText();
    updateCounter();
}

// An action is enabled only when it also has a handler, so enabling never turns on an entry that
// has nothing to run. Names that are not actions are looked up as widgets, such as the transport
// buttons, and take `enabled` directly; names found in neither place are ignored.
void MainWindow::setCommandsEnabled(const QStringList& names, bool enabled) {
    for (const QString& name : names) {
        if (QAction* a = action(name)) {
            a->setEnabled(enabled && handlers_.count(name));
        } else if (auto* w = findChild<QWidget*>(name)) {
            w->setEnabled(enabled);
        }
    }
}

void MainWindow::updateCounter() {
    const TrackList& tracks = session_.tracks;
    // While the list has unsaved changes and a track is current, the counter is computed from the
    // position and the count. Otherwise the last title-scroll text is shown, and an empty text
    // leaves the label unchanged.
    if (tracks.listChange() && tracks.currentIndex() >= 0) {
        counter_->setText(changedCounterText(tracks.currentIndex(), tracks.count()));
    } else if (!lastCounterText_.isEmpty()) {
        counter_->setText(lastCounterText_);
    }
}

void MainWindow::refreshStatus() {
    const TrackList& tracks = session_.tracks;
    const QString time = session_.controller.timeText();
    timePanel_->setText(time);
    // An empty time text or an empty list disables the position bar and skips the counter update.
    if (time.isEmpty() || tracks.isEmpty()) {
        listBar_->setEnabled(false);
        return;
    }
    listBar_->setMaximum(tracks.count());
    // The bar is one-based: current index 4 of 10 tracks gives maximum 10 and value 5.
    listBar_->setValue(tracks.currentIndex() + 1);
    updateCounter();
}

void MainWindow::updateStatusTimer() {
    // The time only moves while playing; paused or stopped, nothing needs to wake up.
    if (session_.engine().playState() == MediaEngine::Playing) {
        statusTimer_->start();
    } else {
        statusTimer_->stop();
    }
}

void MainWindow::applySettingsView() {
    const PlayerSettings& s = session_.settings;
    // Lyrics are shown unless the setting ends in "OFF" or "SKIN"; a setting that ends in "SKIN"
    // also selects the shorter window height.
    const bool lyricsOn =
        !wildcardMatch(s.MnuLyric, u"*OFF") && !wildcardMatch(s.MnuLyric, u"*SKIN");
    skin_->setLyricsVisible(lyricsOn);
    setWindowHeightTwips(wildcardMatch(s.MnuLyric, u"*SKIN") ? kNoSkinHeightTwips
                                                             : kWindowHeightTwips);
    skin_->setLyricColour(session_.lyrics.defaultColour());
    // PicFT is a name relative to the program folder. An empty name, or a picture that fails to
    // load, falls back to loadPicture with an empty path.
    if (!skin_->loadPicture(s.PicFT.isEmpty() ? QString()
                                              : QDir(session_.programFolder()).filePath(s.PicFT))) {
        skin_->loadPicture(QString());
    }
    // Signals are blocked so that showing the engine's volume does not fire valueChanged and write
    // the same value back to the engine and the settings.
    volume_->blockSignals(true);
    volume_->setValue(session_.engine().volume());
    volume_->blockSignals(false);
    action(QStringLiteral("Mnuscan"))->setText(s.Mnuscan);
    action(QStringLiteral("Mnualway"))->setText(s.Mnualway);
    // A negative play mode means none is set yet, and the mode box is left as it is.
    if (session_.controller.playMode() >= 0) {
        modeBox_->setCurrentIndex(session_.controller.playMode());
    }
}

void MainWindow::setWindowHeightTwips(int twips) {
    const int height = twipsToPixelsY(twips, *this);
    // The minimum height is cleared first, so an earlier minimum cannot stop the window from
    // shrinking to the shorter height.
    setMinimumHeight(0);
    resize(width(), height);
}

// --- keys ---------------------------------------------------------------------------------------

void MainWindow::focusKeyboardBox() {
    keyBox_->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keyBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty()) {
            // Only the first character of the typed text is used, as a Unicode code point; toUcs4
            // joins surrogate pairs, so a character outside the BMP gives one code. Keys without
            // text, such as arrows, produce no command but are still consumed.
            const char32_t code = text.toUcs4().value(0);
            dispatchKey(static_cast<int>(code));
        }
        // The box is cleared after every key, so it never collects text.
        keyBox_->clear();
        // Tab and Shift+Tab still move the focus; every other key is consumed here.
        return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
    if (watched == trackBox_ &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Casting to QDragMoveEvent also holds for DragEnter, because QDragEnterEvent derives from
        // QDragMoveEvent. Drags without URLs are not accepted here and fall through to the default
        // handling.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (watched == trackBox_ && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The returned count is not used, and the drop is accepted even when it held no files.
        appendDroppedFiles(session_.tracks, *drop->mimeData());
        drop->acceptProposedAction();
        return true;
    }
    // Clicks act on the mouse release; returning true keeps the label from handling the event
    // itself.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == counter_) {
            emit trackNumberRequested();
            return true;
        }
        if (watched == version_) {
            emit aboutRequested();
            return true;
        }
        if (watched == timePanel_) {
            // Toggles between elapsed and remaining time and refreshes at once, because the timer
            // is stopped while paused or stopped.
            session_.controller.setRemainingTimeShown(!session_.controller.remainingTimeShown());
            refreshStatus();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dispatchKey(int code) {
    // dispatch returns no command for codes that are not bound to anything.
    if (const std::optional<KeyCommand> command = session_.keys.dispatch(code)) {
        runKeyCommand(*command);
    }
}

void MainWindow::runKeyCommand(KeyCommand command) {
    // keySlots() is indexed by the enum value, so it needs an entry for every KeyCommand, in enum
    // order.
    const KeySlot& slot = keySlots()[static_cast<size_t>(command)];
    const QString name = QString::fromLatin1(slot.objectName);
    switch (slot.target) {
        case KeyTarget::Button:
        // Button and menu targets both go through handlers_, so a key runs the same handler as the
        // matching click.
        case KeyTarget::MenuCommand:
            runCommand(name);
            return;
        case KeyTarget::Label:
            emit trackNumberRequested();
            return;
        case KeyTarget::MenuPopup:
            popUp(name);
            return;
        case KeyTarget::PlayModeList:
            // When nextPlayModeIndex returns nothing, the play mode stays unchanged.
            if (const auto next =
                    nextPlayModeIndex(session_.controller.playMode(), kPlayModeCount)) {
                session_.controller.setPlayMode(*next);
            }
            return;
        case KeyTarget::VolumeBar:
            // Only VolumeUp raises the volume; any other command aimed at the volume bar lowers
            // it.
            stepVolume(command == KeyCommand::VolumeUp ? kVolumeKeyStep : -kVolumeKeyStep);
            return;
        case KeyTarget::Window:
            close();
            return;
    }
}

void MainWindow::stepVolume(int delta) {
    if (const auto value = steppedVolume(volume_->value(), delta)) {
        // setValue fires valueChanged, which applies the new volume to the engine and the
        // settings.
        volume_->setValue(*value);
    }
}

void MainWindow::popUp(const QString& menuName) {
    if (QMenu* m = menu(menuName)) {
        // The menu opens at the mouse cursor, even when a key triggered it.
        m->popup(QCursor::pos());
    }
}

// --- commands -----------------------------------------------------------------------------------

void MainWindow::loadList() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("List Load"),
                                                      session_.programFolder(), kLoadFilter);
    // A cancelled dialog gives an empty path and nothing is loaded, but the file box is still
    // refreshed.
    if (!path.isEmpty()) {
        const ListLoadOutcome outcome = loadListCommand(session_.tracks, path);
        // Loading a list can carry a play mode, which is then handed to the controller.
        if (outcome.playMode) {
            session_.controller.setPlayMode(*outcome.playMode);
        }
    }
    refreshFileBox();
}

void MainWindow::saveList(bool extended) {
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(
        this, extended ? QStringLiteral("List Save with OVL2") : QStringLiteral("List Save"),
        session_.programFolder(), extended ? kSave2Filter : kSaveListFilter, &chosenFilter);
    // A name typed without an extension under the M3U8 filter is meant as a playlist.
    if (!extended && chosenFilter == kM3u8Filter && !path.isEmpty() &&
        QFileInfo(path).suffix().isEmpty()) {
        // For example, "mylist" saved under the M3U8 filter becomes "mylist.m3u8", while
        // "mylist.txt" stays as typed.
        path += QStringLiteral(".m3u8");
    }
    if (!path.isEmpty()) {
        const WriteResult result =
            extended
                ? saveExtendedListCommand(session_.tracks, session_.controller.playMode(), path)
                : saveListCommand(session_.tracks, path);
        // A failed write is reported with the file name as the title, followed by the error text.
        if (!result) {
            reportWriteFailure(QFileInfo(path).fileName(), result.error);
        }
    }
    // The file box is refreshed after every attempt, so a newly written list shows up in it.
    refreshFileBox();
}

void MainWindow::saveProgramAsList() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PRG 2 OVL Save"),
                                                      session_.programFolder(), kSaveFilter);
    if (!path.isEmpty()) {
        const WriteResult result =
            saveProgramAsListCommand(session_.tracks, session_.program.entries(), path);
        if (!result) {
            reportWriteFailure(QFileInfo(path).fileName(), result.error);
        }
    }
    refreshFileBox();
}

void MainWindow::reportWriteFailure(const QString& title, const QString& error) {
    prompts_.notice(title, QStringLiteral("保存できませんでした。\n") + error);
}

void MainWindow::refreshFileBox() {
    // The file box lists only plain files in the program folder whose names match the chosen
    // pattern, sorted by name ignoring case. For example, "*.skn" lists skins only.
    QStringList filters{patternBox_->currentText()};
    // "*.ovl" lists extended lists too, as the pattern did on the original platform, and the
    // common playlist formats.
    if (filters.first() == QStringLiteral("*.ovl")) {
        // The list is cleared and refilled on every call, so repeated refreshes never duplicate
        // names.
        filters << QStringLiteral("*.ovl2") << QStringLiteral("*.m3u") << QStringLiteral("*.m3u8")
                << QStringLiteral("*.pls");
    }
    QDir dir(session_.programFolder());
    fileBox_->clear();
    fileBox_->addItems(dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void MainWindow::openFileBoxEntry(const QString& name) {
    const QString path = QDir(session_.programFolder()).filePath(name);
    PlayerSession& s = session_;
    // Extended-list, plain-list and playlist names replace the whole track list. Clearing happens
    // only after the file was read, so a failed read leaves the current list untouched.
    if (isExtendedListName(name)) {
        const std::optional<ExtendedListFile> file = readExtendedList(path);
        if (!file) {
            return;
        }
        s.tracks.clear();
        // The controller is reset once the list is empty and before the new entries arrive.
        s.controller.resetToNoTrack();
        const ListLoadOutcome outcome = applyExtendedList(s.tracks, *file);
        if (outcome.playMode) {
            s.controller.setPlayMode(*outcome.playMode);
        }
    } else if (isPlainListName(name) || isPlaylistName(name)) {
        const std::optional<QStringList> lines = readTrackListFile(path);
        if (!lines) {
            return;
        }
        s.tracks.clear();
        s.controller.resetToNoTrack();
        s.tracks.append(*lines);
    } else if (skin_->loadPicture(path)) {
        s.settings.PicFT = name;
        s.lyrics.setSkinPicture(path);
    }
}

void MainWindow::copyToFolder() {
    const FileCopyResult result = session_.edits.copyCurrentTrack(session_.settings.CpyFOLD);
    // A failure whose error text is empty stays silent.
    if (!result.ok && !result.error.isEmpty()) {
        prompts_.notice(QStringLiteral("COPY 2 DIR"), result.error);
    }
}

void MainWindow::toggleScan() {
    // The settings caption doubles as the stored state: captionIsOn reads the current state from
    // it, and the new caption is written back.
    const bool on = !captionIsOn(session_.settings.Mnuscan);
    session_.settings.Mnuscan = on ? QStringLiteral("Scan ON") : QStringLiteral("Scan OFF");
    session_.controller.setScanMode(on);
    action(QStringLiteral("Mnuscan"))->setText(session_.settings.Mnuscan);
}

void MainWindow::chooseDisplaySize(int size) {
    // The full-screen caption follows the display size.
    action(QStringLiteral("Mnufull"))
        ->setText(size == MediaEngine::FullScreen ? QStringLiteral("Full Screen ON")
                                                  : QStringLiteral("Full Screen OFF"));
    emit displaySizeChosen(size);
}

void MainWindow::toggleFullScreen() {
    // A caption that reads ON switches back to the default size; otherwise full screen is chosen.
    chooseDisplaySize(captionIsOn(action(QStringLiteral("Mnufull"))->text())
                          ? MediaEngine::DefaultSize
                          : MediaEngine::FullScreen);
}

bool MainWindow::alwaysOnTop() const {
    return captionIsOn(session_.settings.Mnualway);
}

void MainWindow::setAlwaysOnTop(bool on) {
    session_.settings.Mnualway =
        on ? QStringLiteral("Always Top ON") : QStringLiteral("Always Top OFF");
    action(QStringLiteral("Mnualway"))->setText(session_.settings.Mnualway);
    const bool visible = isVisible();
    // Changing a window flag hides a visible top-level widget, so the visibility is read first and
    // the window shown again afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        show();
    }
    // The owner can then update other windows that follow this mode.
    emit alwaysOnTopChanged(on);
}

void MainWindow::toggleAlwaysOnTop() {
    setAlwaysOnTop(!alwaysOnTop());
}

// --- window events ------------------------------------------------------------------------------

void MainWindow::changeEvent(QEvent* event) {
    // Each time the window becomes active, the key box takes the focus, so keyboard commands work
    // at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        focusKeyboardBox();
    }
    QMainWindow::changeEvent(event);
}

// Returns false only when the user declines the unsaved-list prompt. Save failures are reported,
// but true is still returned so that closing goes on.
bool MainWindow::confirmAndSave() {
    if (session_.tracks.listChange() &&
        !prompts_.confirm(QStringLiteral("終了"),
                          QStringLiteral("リストが保存されていません\nよろしいですか？"))) {
        return false;
    }
    // The session is saved even when the list has no unsaved changes.
    const SaveReport report = session_.save();
    if (!report.ok()) {
        prompts_.notice(QStringLiteral("終了"), QStringLiteral("保存できませんでした。\n") +
                                                    report.failures.join(QLatin1Char('\n')));
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once a close has been accepted, any later closeEvent is accepted without asking again.
    if (closing_) {
        event->accept();
        return;
    }
    if (!confirmAndSave()) {
        event->ignore();
        // Never leave the player without a visible window (e.g. when asked from the tray).
        show();
        raise();
        return;
    }
    // closing_ is set before quitRequested is emitted, so a close event that comes from quitting
    // is accepted by the check above.
    closing_ = true;
    event->accept();
    emit quitRequested();
}

}  // namespace orvo
