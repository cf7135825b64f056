#pragma once

#include <QString>

namespace orvo {

// Where "COPY 2 DIR" puts a track: the copy folder + the track's CD name + " - " + its file
// name, with "/" put between when the folder does not already end in "/" or "\".
// «D:\Music\Best\01 x.mp3» into «/home/u/MY CD» gives «/home/u/MY CD/Best - 01 x.mp3».
// Empty when no copy folder is set.
QString copyTargetPath(const QString& trackPath, const QString& copyFolder);

struct FileCopyResult {
    bool ok = false;
    QString targetPath;
    QString error;  // a human-readable reason when !ok; empty when nothing was tried
    explicit operator bool() const { return ok; }
};

// Copies a file, replacing a file of the target's name. The bytes go to a temporary file in the
// target's folder that is renamed over the target only when complete, so a failed copy never
// harms an existing file. The target's folder is not created.
FileCopyResult copyFileReplacing(const QString& sourcePath, const QString& targetPath);

}  // namespace orvo
