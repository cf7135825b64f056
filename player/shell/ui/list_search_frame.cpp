/*
 * Finds track paths containing a word and shows their 1-based numbers in a list. search matches
 * every path of the TrackList against a wildcard pattern built from the word. A click on a number
 * selects that track (number minus one). transferToProgram turns each number into an entry with
 * programEntryFor, inserts it into the ProgramList and then clears the hits.
 */
#include "player/shell/ui/list_search_frame.h"

#include "common/wildcard.h"
#include "player/library/program_entry.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvo {

namespace {

constexpr int kHitRowsShown = 5;

}  // namespace

ListSearchFrame::ListSearchFrame(TrackList& tracks, ProgramList& program, QWidget* parent)
    : QGroupBox(QStringLiteral("リスト内検索"), parent), tracks_(tracks), program_(program) {
    setObjectName(QStringLiteral("ListSearchFrame"));

    auto* label = new QLabel(QStringLiteral("検索語句"), this);
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("Text2"));
    label->setBuddy(word_);
    auto* search = new QPushButton(QStringLiteral("↓検索↓"), this);
    search->setObjectName(QStringLiteral("Command5"));
    hits_ = new QListWidget(this);
    hits_->setObjectName(QStringLiteral("List2"));
    hits_->setToolTip(QStringLiteral("クリックするとその曲を再生"));
    hits_->setUniformItemSizes(true);
    hits_->setMinimumHeight(hits_->fontMetrics().height() * kHitRowsShown);
    auto* transfer = new QPushButton(QStringLiteral("プログラムリストに転送"), this);
    transfer->setObjectName(QStringLiteral("Command7"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(word_, 0, 1);
    grid->addWidget(search, 1, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(hits_, 2, 0, 1, 2);
    grid->addWidget(transfer, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    connect(search, &QAbstractButton::clicked, this, &ListSearchFrame::search);
    connect(transfer, &QAbstractButton::clicked, this, &ListSearchFrame::transferToProgram);
    connect(hits_, &QListWidget::itemClicked, this, &ListSearchFrame::playHit);
}

QString ListSearchFrame::word() const {
    return word_->text();
}

void ListSearchFrame::setWord(const QString& word) {
    word_->setText(word);
}

void ListSearchFrame::search() {
    hits_->clear();
    const QString word = word_->text();
    // An empty word leaves the list cleared and matches nothing.
    if (word.isEmpty()) {
        return;
    }
    // The word is wrapped in stars so it may occur anywhere: "live" becomes "*live*".
    const QString pattern = u'*' + word + u'*';
    QStringList numbers;
    for (int index = 0; index < tracks_.count(); ++index) {
        if (wildcardMatch(tracks_.at(index), pattern)) {
            // Numbers are 1-based: the first track (index 0) is shown as "1".
            numbers.append(QString::number(index + 1));
        }
    }
    hits_->addItems(numbers);
}

void ListSearchFrame::transferToProgram() {
    for (int row = 0; row < hits_->count(); ++row) {
        bool isNumber = false;
        // Text that is not a number is skipped, as is a number for which programEntryFor gives no
        // entry.
        const int number = hits_->item(row)->text().toInt(&isNumber);
        if (const std::optional<QString> entry =
                isNumber ? programEntryFor(number) : std::nullopt) {
            program_.insert(*entry);
        }
    }
    // The hits are cleared once all of them have been tried.
    hits_->clear();
}

void ListSearchFrame::playHit(QListWidgetItem* item) {
    bool isNumber = false;
    const int number = item->text().toInt(&isNumber);
    if (isNumber) {
        // The shown number is 1-based, so one is subtracted to get the track index.
        tracks_.select(number - 1);
    }
}

}  // namespace orvo
