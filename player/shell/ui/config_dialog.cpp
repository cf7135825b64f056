/*
 * Builds the settings dialog in code, fills it from PlayerSettings and KeyBindings, and writes
 * everything back when OK is pressed. In first-run mode the dialog is modal and Cancel starts
 * disabled. done() then refuses to close until commit has run, because commit re-enables Cancel.
 * The text fields are stored on every close attempt, while the radio choices, the colour, the
 * advanced flag and the keys are stored only by commit. The folder, list-file and colour pickers
 * go through the replaceable prompts_.
 */
#include "player/shell/ui/config_dialog.h"

#include "common/wildcard.h"
#include "player/library/player_settings.h"
#include "player/shell/key_bindings.h"
#include "player/shell/ui/file_search_frame.h"
#include "player/shell/ui/key_rows_frame.h"
#include "player/shell/ui/list_search_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace orvo {

namespace {

// Lyric colours are numbers with red in the low byte, then green, then blue.
QColor colourFromNumber(qint32 number) {
    // Cast to unsigned so the shifts are well defined for negative numbers; only the low three
    // bytes are used. For example, 255 gives pure red and 0xFF0000 gives pure blue.
    const auto value = static_cast<quint32>(number);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 numberFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    // The inverse of colourFromNumber: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

// The association buttons, row by row.
const char* const kAssociationCaptions[] = {"wav", "mp3", "mid", "wma",
                                            "avi", "mpg", "ovl", "ovl2"};
constexpr int kAssociationColumns = 3;

// Radio buttons with the same parent are auto-exclusive, so each group box holds one independent
// choice.
QRadioButton* addOption(QWidget* frame, QLayout* layout, const char* name, const QString& text) {
    auto* option = new QRadioButton(text, frame);
    option->setObjectName(QString::fromLatin1(name));
    layout->addWidget(option);
    return option;
}

QToolButton* browseButton(QWidget* frame, const char* name) {
    auto* button = new QToolButton(frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    return button;
}

// A frame holding one path field and its browse button.
QGroupBox* pathFrame(QWidget* parent, const QString& title, QLineEdit*& field,
                     const char* fieldName, QToolButton*& browse, const char* browseName) {
    // The field and the button are handed back through the references, so the caller can read the
    // one and connect the other.
    auto* frame = new QGroupBox(title, parent);
    field = new QLineEdit(frame);
    field->setObjectName(QString::fromLatin1(fieldName));
    browse = browseButton(frame, browseName);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(field, 1);
    row->addWidget(browse);
    return frame;
}

}  // namespace

ConfigDialog::ConfigDialog(PlayerSettings& settings, KeyBindings& keys, TrackList& tracks,
                           ProgramList& program, ConfigDialogMode mode, QWidget* parent)
    : QDialog(parent), settings_(settings), keys_(keys), prompts_(standardConfigDialogPrompts()) {
    setObjectName(QStringLiteral("Form7"));
    buildWidgets(tracks, program);
    // A first-run dialog blocks the other windows and cannot be cancelled until the settings have
    // been committed once.
    const bool firstRun = mode == ConfigDialogMode::FirstRun;
    setWindowTitle(firstRun ? QStringLiteral("初回起動設定画面") : QStringLiteral("設定"));
    setModal(firstRun);
    cancel_->setEnabled(!firstRun);
    // load must follow buildWidgets, because it fills the widgets created there.
    load();
    // Enter means OK, and the first key typed does not land in a key row.
    ok_->setFocus();
}

ConfigDialog::~ConfigDialog() = default;

// Creates every widget and lays them out in three columns: the searches, the options, and the keys
// with the buttons.
void ConfigDialog::buildWidgets(TrackList& tracks, ProgramList& program) {
    // Created first so that the focus chain starts at the top left.
    fileSearch_ = new FileSearchFrame(tracks, prompts_, this);
    listSearch_ = new ListSearchFrame(tracks, program, this);

    // Lyric display, with the lyric colour.
    auto* lyricFrame = new QGroupBox(QStringLiteral("歌詞表示"), this);
    auto* lyricLayout = new QVBoxLayout(lyricFrame);
    lyricOn_ = addOption(lyricFrame, lyricLayout, "Option1", QStringLiteral("歌詞あり"));
    lyricOff_ = addOption(lyricFrame, lyricLayout, "Option2", QStringLiteral("歌詞なし"));
    noSkin_ = addOption(lyricFrame, lyricLayout, "Option3", QStringLiteral("スキンもなし"));
    auto* colourLabel = new QLabel(QStringLiteral("歌詞の色"), lyricFrame);
    auto* swatch = new QToolButton(lyricFrame);
    swatch->setObjectName(QStringLiteral("Picture1"));
    const int line = fontMetrics().height();
    // Sized from the font's line height: a 16-pixel line gives a swatch of at least 48 by 24.
    swatch->setMinimumSize(line * 3, line + line / 2);
    swatch_ = swatch;
    colourLabel->setBuddy(swatch_);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(swatch_);
    colourRow->addStretch();
    lyricLayout->addLayout(colourRow);

    auto* titleFrame = new QGroupBox(QStringLiteral("タイトルバー表示"), this);
    auto* titleLayout = new QVBoxLayout(titleFrame);
    titleScroll_ = addOption(titleFrame, titleLayout, "Option4", QStringLiteral("曲名を回す"));
    titleStill_ = addOption(titleFrame, titleLayout, "Option5", QStringLiteral("曲名"));
    titleLyric_ = addOption(titleFrame, titleLayout, "Option6", QStringLiteral("歌詞"));

    auto* dropFrame = new QGroupBox(QStringLiteral("曲をソフトにドロップ"), this);
    auto* dropLayout = new QVBoxLayout(dropFrame);
    dropSearch_ =
        addOption(dropFrame, dropLayout, "Option7", QStringLiteral("リストを検索し、なければ追加"));
    dropAdd_ = addOption(dropFrame, dropLayout, "Option8", QStringLiteral("追加"));
    dropClear_ = addOption(dropFrame, dropLayout, "Option9", QStringLiteral("リストを消して追加"));

    auto* advancedFrame = new QGroupBox(QStringLiteral("ADVANCEDモード"), this);
    auto* advancedLayout = new QVBoxLayout(advancedFrame);
    advanced_ = new QCheckBox(QStringLiteral("有効"), advancedFrame);
    advanced_->setObjectName(QStringLiteral("Check1"));
    auto* advancedNote = new QLabel(
        QStringLiteral("※ソフト起動時に、画面左上の指定したフォルダを検索して再生リストにします"),
        advancedFrame);
    advancedNote->setWordWrap(true);
    advancedLayout->addWidget(advanced_);
    advancedLayout->addWidget(advancedNote);

    // Set by pathFrame; needed here only to connect the browse clicks below.
    QToolButton* copyBrowse = nullptr;
    QToolButton* listBrowse = nullptr;
    QGroupBox* copyFrame = pathFrame(this, QStringLiteral("コピー(移動)先フォルダ"), copyFolder_,
                                     "Text3", copyBrowse, "Command8");
    QGroupBox* listFrame = pathFrame(this, QStringLiteral("ADD OVL先のOVLファイル"), addListFile_,
                                     "Text4", listBrowse, "Command9");

    keyRows_ = new KeyRowsFrame(this);

    // Disabled until the association writer is connected to them.
    auto* associationFrame = new QGroupBox(QStringLiteral("関連付け　（※要再起動）"), this);
    auto* associationGrid = new QGridLayout(associationFrame);
    int index = 0;
    for (const char* caption : kAssociationCaptions) {
        auto* button = new QPushButton(QString::fromLatin1(caption), associationFrame);
        button->setObjectName(QStringLiteral("Kanren%1").arg(index));
        button->setEnabled(false);
        // Three buttons per row: indices 0 to 7 fill rows 0 to 2, so index 4 lands at row 1,
        // column 1, and index 7 at row 2, column 1.
        associationGrid->addWidget(button, index / kAssociationColumns,
                                   index % kAssociationColumns);
        ++index;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    ok_ = ok;
    cancel_ = cancel;

    // The file search stands at the top left, where the advanced mode's note points.
    auto* searchColumn = new QVBoxLayout;
    // The file search gets three fifths of the column's spare height and the list search two
    // fifths.
    searchColumn->addWidget(fileSearch_, 3);
    searchColumn->addWidget(listSearch_, 2);
    auto* optionColumn = new QVBoxLayout;
    for (QGroupBox* frame :
         {lyricFrame, titleFrame, dropFrame, advancedFrame, copyFrame, listFrame}) {
        optionColumn->addWidget(frame);
    }
    optionColumn->addStretch();
    auto* keyColumn = new QVBoxLayout;
    keyColumn->addWidget(keyRows_);
    keyColumn->addWidget(associationFrame);
    keyColumn->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    keyColumn->addLayout(buttons);

    auto* columns = new QHBoxLayout(this);
    // Only the search column has a stretch factor, so it alone takes the spare width.
    columns->addLayout(searchColumn, 1);
    columns->addLayout(optionColumn);
    columns->addLayout(keyColumn);

    connect(swatch_, &QAbstractButton::clicked, this, &ConfigDialog::chooseColour);
    connect(copyBrowse, &QAbstractButton::clicked, this, [this] {
        const std::optional<QString> chosen = prompts_.folder(this, copyFolder_->text());
        copyFolder_->setText(chosen.value_or(QString()));
    });
    connect(listBrowse, &QAbstractButton::clicked, this, [this] {
        // Only a chosen file replaces the field; cancelling keeps the old text.
        if (const std::optional<QString> chosen = prompts_.listFile(this, addListFile_->text())) {
            addListFile_->setText(*chosen);
        }
    });
    // OK goes through commit, which ends in accept; Cancel rejects. Both end up in the overridden
    // done().
    connect(ok_, &QAbstractButton::clicked, this, &ConfigDialog::commit);
    connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
}

void ConfigDialog::setPrompts(ConfigDialogPrompts prompts) {
    // Later browse and colour clicks use the new prompts, because each handler reads prompts_ when
    // it runs.
    prompts_ = std::move(prompts);
}

void ConfigDialog::load() {
    // Empty settings fall back to defaults: the music folder for the search, and the first-run
    // copy folder.
    fileSearch_->setFolder(settings_.SearchFOLD.isEmpty() ? defaultMusicFolder()
                                                          : settings_.SearchFOLD);
    listSearch_->setWord(settings_.SearchWORD);
    copyFolder_->setText(settings_.CpyFOLD.isEmpty() ? PlayerSettings::firstRunDefaults().CpyFOLD
                                                     : settings_.CpyFOLD);
    addListFile_->setText(settings_.AddovlFOLD);
    advanced_->setChecked(settings_.ADVMODE);
    setSwatchColour(colourFromNumber(settings_.DefCol));

    const QString& lyric = settings_.MnuLyric;
    (wildcardMatch(lyric, u"*OFF")    ? lyricOff_
     : wildcardMatch(lyric, u"*SKIN") ? noSkin_
                                      : lyricOn_)
        ->setChecked(true);
    const QString& title = settings_.MnuTitle;
    (wildcardMatch(title, u"*OFF")     ? titleStill_
     : wildcardMatch(title, u"*Lyric") ? titleLyric_
                                       : titleScroll_)
        ->setChecked(true);
    const QString& drop = settings_.FileDrop;
    (wildcardMatch(drop, u"add")     ? dropAdd_
     : wildcardMatch(drop, u"clear") ? dropClear_
                                     : dropSearch_)
        ->setChecked(true);

    keyRows_->fill(keys_);
}

void ConfigDialog::commit() {
    // Re-enabled before accept so that done() no longer refuses to close; this is how a first-run
    // dialog becomes closable.
    cancel_->setEnabled(true);
    settings_.DefCol = numberFromColour(swatchColour_);
    // Each radio group is written as one of the fixed strings that load recognises.
    settings_.MnuLyric = lyricOff_->isChecked() ? QStringLiteral("Lyric OFF")
                         : noSkin_->isChecked() ? QStringLiteral("No SKIN")
                                                : QStringLiteral("Lyric ON");
    settings_.MnuTitle = titleStill_->isChecked()   ? QStringLiteral("Title Scroll OFF")
                         : titleLyric_->isChecked() ? QStringLiteral("Title Lyric")
                                                    : QStringLiteral("Title Scroll ON");
    settings_.FileDrop = dropAdd_->isChecked()     ? QStringLiteral("add")
                         : dropClear_->isChecked() ? QStringLiteral("clear")
                                                   : QStringLiteral("search");
    settings_.ADVMODE = advanced_->isChecked();
    keys_.setFromDialog(keyRows_->codeTexts());
    // done() stores the text fields again during accept, writing the same values.
    storeTextFields();
    // Emitted after every setting is written, while the dialog is still open.
    emit applied();
    accept();
}

void ConfigDialog::storeTextFields() {
    settings_.SearchFOLD = fileSearch_->folder();
    settings_.SearchWORD = listSearch_->word();
    settings_.CpyFOLD = copyFolder_->text();
    settings_.AddovlFOLD = addListFile_->text();
}

bool ConfigDialog::closeRefused() const {
    return !cancel_->isEnabled();
}

void ConfigDialog::done(int result) {
    // Stored before the refusal check, so typed folders and words are kept even on Cancel or on a
    // refused close.
    storeTextFields();
    // An uncommitted first-run dialog stays open. Escape and the window's close button both reach
    // here through reject and are ignored.
    if (closeRefused()) {
        return;
    }
    fileSearch_->cancelSearch();
    QDialog::done(result);
    // Always-on-top lasts for one showing; clearing it here means the next opening starts without
    // it unless setAlwaysOnTop is called again.
    if (alwaysOnTop_) {
        alwaysOnTop_ = false;
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
}

void ConfigDialog::refreshKeyRows() {
    // Rereads the rows from keys_, then brings the dialog to the front.
    keyRows_->fill(keys_);
    raise();
    activateWindow();
}

void ConfigDialog::setAlwaysOnTop(bool on) {
    // Recorded even when the flag is already set, so that done() still clears it afterwards.
    alwaysOnTop_ = on;
    // Returning here skips the hide and show that changing the flag would cause.
    if (on == windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        return;
    }
    // Changing the flag hides the window; a shown dialog is shown again at once.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        show();
    }
}

void ConfigDialog::chooseColour() {
    // A cancelled pick leaves the colour unchanged.
    if (const std::optional<QColor> chosen = prompts_.colour(this, swatchColour_)) {
        setSwatchColour(*chosen);
    }
}

void ConfigDialog::setSwatchColour(const QColor& colour) {
    swatchColour_ = colour;
    // The style sheet targets this button by its object name, so other tool buttons are
    // unaffected; colour.name() gives the #rrggbb form.
    swatch_->setStyleSheet(QStringLiteral("QToolButton#Picture1 { background-color: %1; "
                                          "border: 1px solid palette(dark); }")
                               .arg(colour.name()));
}

}  // namespace orvo
