/*
 * Holds the ordered track paths as one list model for several views, with a current row and an
 * unsaved-changes flag. Every change of the current row goes through setCurrent, which emits only
 * on a real change. select also builds a TrackSelection, passing the previous CD name so cdChanged
 * can compare, and then stores the new CD name.
 */
#include "player/library/track_list.h"

namespace orvo {

TrackList::TrackList(QObject* parent) : QAbstractListModel(parent) {}

int TrackList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TrackList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
        return paths_.at(index.row());
    }
    return {};
}

QString TrackList::currentPath() const {
    return current_ >= 0 ? paths_.at(current_) : QString();
}

void TrackList::setCurrent(int index) {
    if (current_ != index) {
        current_ = index;
        emit currentIndexChanged(index);
    }
}

bool TrackList::select(int index) {
    if (index < -1 || index >= count()) {
        return false;
    }
    setCurrent(index);
    // For -1 or an empty entry only the current row changes: no trackSelected is emitted and
    // cdName_ keeps the last CD.
    if (index == -1 || paths_.at(index).isEmpty()) {
        return true;
    }
    const QString previousCd = cdName_;
    TrackSelection selection = makeTrackSelection(paths_.at(index), index, count(), previousCd);
    cdName_ = selection.cdName;
    emit trackSelected(selection);
    return true;
}

void TrackList::clear() {
    // Returning before the reset means clearing an already empty list sends no model signals.
    if (paths_.isEmpty() && current_ == -1) {
        return;
    }
    beginResetModel();
    paths_.clear();
    endResetModel();
    setCurrent(-1);
}

void TrackList::append(const QString& path) {
    append(QStringList{path});
}

void TrackList::append(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    // Row bounds are inclusive: appending two paths to three entries inserts rows 3 to 4.
    beginInsertRows({}, count(), count() + static_cast<int>(paths.size()) - 1);
    if (paths_.isEmpty()) {
        paths_ = paths;  // shares the data instead of copying every entry
    } else {
        paths_.append(paths);
    }
    endInsertRows();
}

void TrackList::removeAt(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    beginRemoveRows({}, index, index);
    paths_.removeAt(index);
    endRemoveRows();
    // Example: with current 4, removing row 1 makes it 3, so the same path stays current; removing
    // a later row leaves it unchanged.
    if (index == current_) {
        setCurrent(-1);
    } else if (index < current_) {
        setCurrent(current_ - 1);
    }
}

void TrackList::replaceAll(const QStringList& paths) {
    beginResetModel();
    paths_ = paths;
    endResetModel();
    setCurrent(-1);
}

void TrackList::setListChange(bool changed) {
    if (listChange_ != changed) {
        listChange_ = changed;
        emit listChangeChanged(changed);
    }
}

}  // namespace orvo
