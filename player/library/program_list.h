#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace orvo {

// The program list: the user's own queue of track numbers ("00007"), always kept in ascending
// text order (case ignored), so five-digit entries stand in track-number order whatever the
// order of adding. Equal entries stand side by side. Entries are positions in the track list
// and are never renumbered when the track list changes.
class ProgramList : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ProgramList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    const QString& at(int index) const { return entries_.at(index); }

    // The current program position (-1 = none); the "PROGRAM" mode steps it.
    int currentIndex() const { return current_; }
    // Returns false, changing nothing, for an index outside -1..count-1.
    bool setCurrentIndex(int index);

    // Inserts at the sorted place, after any equal entries. Returns the index it went to.
    int insert(const QString& entry);
    void insert(const QStringList& entries);
    // Removing or clearing leaves no current position, so the next step starts at the top.
    void removeAt(int index);
    void clear();

    // True when some entry names the track at this 0-based index.
    bool containsTrack(int trackIndex) const;

signals:
    void currentIndexChanged(int index);

private:
    QStringList entries_;
    int current_ = -1;
};

}  // namespace orvo
