#pragma once

#include "player/maintenance/folder_scan.h"

#include <QGroupBox>

#include <atomic>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QThread;

namespace orvo {

class TrackList;
struct ConfigDialogPrompts;

// The file search frame: a folder (`Text1`, browsed with `Command4`) and an extension
// (`Combo1`) are searched with all their subfolders (`Command3`); the sorted hits (`List1`)
// are appended to the track list (`Command6`) or replace it (`Command10`).
//
// The search runs on a worker thread so that the dialog stays responsive; the frame's caption
// shows where it is. Results, messages and caption changes all happen on the window thread.
class FileSearchFrame : public QGroupBox {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("ファイルを検索し、追加");

    FileSearchFrame(TrackList& tracks, const ConfigDialogPrompts& prompts,
                    QWidget* parent = nullptr);
    // Stops a running search and waits for its thread.
    ~FileSearchFrame() override;

    QString folder() const;
    void setFolder(const QString& folder);

    // `Command3`: clears the hits and starts a search (ignored while one runs).
    void startSearch();
    // Stops a running search; it then ends without messages and without hits.
    void cancelSearch();
    bool searching() const { return worker_ != nullptr; }

signals:
    // A search ended (found, failed, nothing found or cancelled) and the frame shows its result.
    void searchFinished();

private:
    void showProgress(const QString& location);
    void finishSearch(const FolderScanResult& result, const QStringList& reports);
    void addHits(bool replaceList);
    void setAddEnabled(bool enabled);

    TrackList& tracks_;
    const ConfigDialogPrompts& prompts_;
    QLineEdit* folder_ = nullptr;         // Text1
    QAbstractButton* browse_ = nullptr;   // Command4
    QComboBox* extension_ = nullptr;      // Combo1
    QAbstractButton* search_ = nullptr;   // Command3
    QListWidget* hits_ = nullptr;         // List1
    QAbstractButton* add_ = nullptr;      // Command6
    QAbstractButton* replace_ = nullptr;  // Command10

    std::unique_ptr<QThread> worker_;
    std::atomic_bool cancel_ = false;
};

}  // namespace orvo
