/*
 * Builds the file-search group box and runs the folder scan on a QThread. startSearch builds a
 * pattern from the folder and extension and starts a worker that calls scanPattern, sorts the
 * paths and queues finishSearch back to the frame's thread; progress goes the same way to
 * showProgress. worker_ doubles as the running flag: it is set in startSearch and reset only in
 * finishSearch, so a second start is ignored and late progress is dropped. cancel_ is the atomic
 * flag shared with the scan. addHits moves the shown hits into the track list and marks it
 * changed.
 */
#include "player/shell/ui/file_search_frame.h"

#include "player/library/track_list.h"
#include "player/shell/ui/config_dialog_prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include <algorithm>

namespace orvo {

namespace {

// Title at construction only; finishSearch always sets kCaption, so after the first search this
// longer text is not shown again.
const QString kDesignCaption = QStringLiteral("ファイルを検索し、追加 (ADVANCEDモード共用)");
const QStringList kExtensions{"mp3", "wav", "wma", "mid", "rmi", "avi", "mpg"};
constexpr int kHitRowsShown = 7;

// The hit list's order: alphabetical, case ignored; paths differing only in case keep a fixed
// order.
bool lessIgnoringCase(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    // When the paths are equal ignoring case, the case-sensitive order decides, so "A.mp3" always
    // sorts before "a.mp3" and the order stays strict.
    return order != 0 ? order < 0 : a < b;
}

}  // namespace

FileSearchFrame::FileSearchFrame(TrackList& tracks, const ConfigDialogPrompts& prompts,
                                 QWidget* parent)
    : QGroupBox(kDesignCaption, parent), tracks_(tracks), prompts_(prompts) {
    setObjectName(QStringLiteral("FileSearchFrame"));

    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("Text1"));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("Command4"));
    browse->setText(QStringLiteral("..."));
    browse_ = browse;

    extension_ = new QComboBox(this);
    extension_->setObjectName(QStringLiteral("Combo1"));
    // Editable so another extension can be typed; NoInsert keeps typed text out of the item list.
    extension_->setEditable(true);
    extension_->setInsertPolicy(QComboBox::NoInsert);
    extension_->addItems(kExtensions);
    extension_->setCurrentIndex(0);
    search_ = new QPushButton(QStringLiteral("検索"), this);
    search_->setObjectName(QStringLiteral("Command3"));

    hits_ = new QListWidget(this);
    hits_->setObjectName(QStringLiteral("List1"));
    hits_->setUniformItemSizes(true);
    // Room for seven rows of the current font.
    hits_->setMinimumHeight(hits_->fontMetrics().height() * kHitRowsShown);

    add_ = new QPushButton(QStringLiteral("リストに追加"), this);
    add_->setObjectName(QStringLiteral("Command6"));
    replace_ = new QPushButton(QStringLiteral("消して追加"), this);
    replace_->setObjectName(QStringLiteral("Command10"));
    // The add buttons stay disabled until a search has shown hits.
    setAddEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(folder_, 0, 0, 1, 2);
    grid->addWidget(browse_, 0, 2);
    grid->addWidget(extension_, 1, 0);
    grid->addWidget(search_, 1, 1, 1, 2);
    grid->addWidget(hits_, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(replace_);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);

    connect(browse_, &QAbstractButton::clicked, this, [this] {
        const std::optional<QString> chosen = prompts_.folder(window(), folder_->text());
        // A cancelled browse clears the folder field, since nullopt becomes an empty string.
        folder_->setText(chosen.value_or(QString()));
    });
    connect(search_, &QAbstractButton::clicked, this, &FileSearchFrame::startSearch);
    connect(add_, &QAbstractButton::clicked, this, [this] { addHits(false); });
    connect(replace_, &QAbstractButton::clicked, this, [this] { addHits(true); });
}

FileSearchFrame::~FileSearchFrame() {
    // Setting the flag first lets the scan stop early, so the wait below does not last for the
    // whole scan.
    cancel_ = true;
    if (worker_) {
        worker_->wait();
    }
}

QString FileSearchFrame::folder() const {
    return folder_->text();
}

void FileSearchFrame::setFolder(const QString& folder) {
    folder_->setText(folder);
}

void FileSearchFrame::startSearch() {
    // Only one search runs at a time; the button is also disabled until finishSearch.
    if (worker_) {
        return;
    }
    hits_->clear();
    setAddEnabled(false);
    search_->setEnabled(false);
    // A cancel from an earlier search left the flag set, so it is cleared before the new scan
    // reads it.
    cancel_ = false;
    const QString pattern = fileSearchPattern(folder_->text(), extension_->currentText());
    // The pattern is captured by value; reports lives on the worker and is only appended to by the
    // report callback during the scan.
    worker_.reset(QThread::create([this, pattern] {
        QStringList reports;
        FolderScanOptions options;
        options.cancel = &cancel_;
        // Progress comes from the worker thread, so it is queued to run showProgress on the
        // frame's thread; widgets are never touched from the worker.
        options.progress = [this](const QString& location) {
            QMetaObject::invokeMethod(
                this, [this, location] { showProgress(location); }, Qt::QueuedConnection);
        };
        options.report = [&reports](const QString& message) { reports.append(message); };
        FolderScanResult result = scanPattern(pattern, options);
        // Sorting on the worker keeps the window thread free for large result sets.
        std::sort(result.paths.begin(), result.paths.end(), lessIgnoringCase);
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result), reports] { finishSearch(result, reports); },
            Qt::QueuedConnection);
    }));
    worker_->start();
}

void FileSearchFrame::cancelSearch() {
    cancel_ = true;
}

void FileSearchFrame::showProgress(const QString& location) {
    if (!worker_) {
        return;
    }
    // The caption is cut to the frame's width so that it never widens the dialog.
    const QFontMetrics metrics = fontMetrics();
    // Room is the width minus the prefix and four average characters, but at least eight
    // characters: width 300, prefix 60, char 6 gives 216; width 80 gives max(-4, 48) = 48.
    const int room = std::max(
        width() - metrics.horizontalAdvance(kScanProgressPrefix) - metrics.averageCharWidth() * 4,
        metrics.averageCharWidth() * 8);
    setTitle(kScanProgressPrefix + metrics.elidedText(location, Qt::ElideMiddle, room));
}

void FileSearchFrame::finishSearch(const FolderScanResult& result, const QStringList& reports) {
    // The worker posted this call as its last step, so wait returns promptly and the thread can be
    // freed.
    worker_->wait();
    worker_.reset();
    search_->setEnabled(true);
    setTitle(kCaption);
    // A cancelled search shows no message and no hits; the list was already cleared in
    // startSearch.
    if (cancel_) {
        emit searchFinished();
        return;
    }
    if (!result.completed) {
        // Each scan report gets its own message box, then one general error message follows.
        for (const QString& report : reports) {
            prompts_.message(window(), report);
        }
        prompts_.message(window(), QStringLiteral("検索エラー"));
    } else if (result.paths.isEmpty()) {
        prompts_.message(window(), QStringLiteral("見つかりませんでした。"));
    } else {
        hits_->addItems(result.paths);
        setAddEnabled(true);
    }
    emit searchFinished();
}

void FileSearchFrame::addHits(bool replaceList) {
    QStringList paths;
    paths.reserve(hits_->count());
    // Hits are taken in list order, which is the sorted scan order.
    for (int row = 0; row < hits_->count(); ++row) {
        paths.append(hits_->item(row)->text());
    }
    if (replaceList) {
        // Replace empties the track list before appending, so only the hits remain.
        tracks_.clear();
    }
    tracks_.append(paths);
    // Clearing the hits keeps the same paths from being added twice.
    hits_->clear();
    tracks_.setListChange(true);
    setAddEnabled(false);
}

void FileSearchFrame::setAddEnabled(bool enabled) {
    add_->setEnabled(enabled);
    replace_->setEnabled(enabled);
}

}  // namespace orvo
