#pragma once

#include <QGroupBox>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace orvo {

class ProgramList;
class TrackList;

// The "リスト内検索" frame: the word (`Text2`) is looked for in every track path (`Command5`);
// the hits (`List2`) are 1-based track numbers. A click on a hit selects that track; the hits
// can be moved into the program list (`Command7`).
class ListSearchFrame : public QGroupBox {
    Q_OBJECT

public:
    ListSearchFrame(TrackList& tracks, ProgramList& program, QWidget* parent = nullptr);

    QString word() const;
    void setWord(const QString& word);

    // `Command5`: the tracks whose path matches "*" + word + "*" (wildcards in the word keep
    // their meaning, case is ignored). An empty word finds nothing.
    void search();
    // `Command7`: every hit, zero-filled to five digits, into the program list; then no hits.
    void transferToProgram();

private:
    void playHit(QListWidgetItem* item);

    TrackList& tracks_;
    ProgramList& program_;
    QLineEdit* word_ = nullptr;    // Text2
    QListWidget* hits_ = nullptr;  // List2
};

}  // namespace orvo
