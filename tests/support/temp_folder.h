#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvo::test {

// A private folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    // Writes raw bytes to a file in the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // Reads a file's raw bytes (empty when missing).
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

}  // namespace orvo::test
