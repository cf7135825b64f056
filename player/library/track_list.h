#pragma once

#include "player/library/track_selection.h"

#include <QAbstractListModel>
#include <QStringList>

namespace orvo {

// The library: one ordered list of track paths (duplicates allowed) and the current track.
// Both the main window's drop-down and the list window view this one model.
//
// select() is the track selection: every command that changes the current track goes through
// it, and each selection of a non-empty entry emits trackSelected() with everything that
// follows from it (even when the same track is selected again, which reopens it).
class TrackList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool ListChange READ listChange WRITE setListChange NOTIFY listChangeChanged)

public:
    explicit TrackList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return static_cast<int>(paths_.size()); }
    bool isEmpty() const { return paths_.isEmpty(); }
    const QString& at(int index) const { return paths_.at(index); }
    const QStringList& paths() const { return paths_; }

    // -1 when no track is selected.
    int currentIndex() const { return current_; }
    // The current entry's text; empty when none is selected.
    QString currentPath() const;
    // The CD (folder name) of the track last selected; kept when the list is cleared.
    const QString& currentCdName() const { return cdName_; }

    // Makes `index` current. -1 deselects. An entry with empty text becomes current without a
    // selection (nothing opens). Returns false, changing nothing, for an index out of range.
    bool select(int index);

    void clear();
    void append(const QString& path);
    void append(const QStringList& paths);
    // Removes one entry. Removing the current entry leaves nothing selected; removing an entry
    // before it keeps the same track current.
    void removeAt(int index);
    // Replaces every entry (for sorting); nothing is selected afterwards.
    void replaceAll(const QStringList& paths);

    // The list has changes that are not saved to a list file.
    bool listChange() const { return listChange_; }
    void setListChange(bool changed);

signals:
    void trackSelected(const orvo::TrackSelection& selection);
    void currentIndexChanged(int index);
    void listChangeChanged(bool changed);

private:
    void setCurrent(int index);

    QStringList paths_;
    int current_ = -1;
    QString cdName_;
    bool listChange_ = false;
};

}  // namespace orvo
