/*
 * Keeps the program queue as a list model in case-ignoring text order, with one optional current
 * row. Both inserts move the current row so it stays on the same entry, while removing or clearing
 * drops it. containsTrack reads each entry back as a 1-based track number.
 */
#include "player/library/program_list.h"

#include "common/list_number.h"

#include <algorithm>

namespace orvo {

namespace {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace

ProgramList::ProgramList(QObject* parent) : QAbstractListModel(parent) {}

int ProgramList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ProgramList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || role != Qt::DisplayRole) {
        return {};
    }
    return entries_.at(index.row());
}

bool ProgramList::setCurrentIndex(int index) {
    if (index < -1 || index >= count()) {
        return false;
    }
    if (current_ != index) {
        current_ = index;
        emit currentIndexChanged(index);
    }
    return true;
}

int ProgramList::insert(const QString& entry) {
    // upper_bound returns the first entry greater than the new one, so the new entry lands after
    // its equals. Example: inserting "00007" into "00003", "00007", "00012" gives row 2.
    const auto it = std::upper_bound(entries_.begin(), entries_.end(), entry, lessIgnoringCase);
    const int row = static_cast<int>(it - entries_.begin());
    beginInsertRows({}, row, row);
    entries_.insert(row, entry);
    endInsertRows();
    // Example: with current 2 and an insert at row 1, current becomes 3. A current row equal to
    // the insert row also shifts, since the new entry went in before it.
    if (current_ >= row) {
        current_ += 1;
        emit currentIndexChanged(current_);
    }
    return row;
}

void ProgramList::insert(const QStringList& entries) {
    if (entries.isEmpty()) {
        return;
    }
    // The current entry's text is saved before the reset, because its row is lost once the new
    // entries are sorted in.
    const QString currentEntry = current_ >= 0 ? entries_.at(current_) : QString();
    beginResetModel();
    entries_ += entries;
    std::stable_sort(entries_.begin(), entries_.end(), lessIgnoringCase);
    endResetModel();
    if (current_ >= 0) {
        // Keep the position on the same entry (the first equal one is as good as any).
        const auto it =
            std::lower_bound(entries_.begin(), entries_.end(), currentEntry, lessIgnoringCase);
        // Clearing current_ first makes setCurrentIndex emit currentIndexChanged even when the row
        // number comes out the same after the reset.
        current_ = -1;
        setCurrentIndex(static_cast<int>(it - entries_.begin()));
    }
}

void ProgramList::removeAt(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    beginRemoveRows({}, index, index);
    entries_.removeAt(index);
    endRemoveRows();
    setCurrentIndex(-1);
}

void ProgramList::clear() {
    beginResetModel();
    entries_.clear();
    endResetModel();
    setCurrentIndex(-1);
}

bool ProgramList::containsTrack(int trackIndex) const {
    return std::any_of(entries_.begin(), entries_.end(), [trackIndex](const QString& e) {
        const std::optional<int> n = parseListNumber(e);
        return n && qint64{*n} - 1 == trackIndex;  // wide: an entry may hold INT_MIN
    });
}

}  // namespace orvo
