/*
 * Wraps a QTemporaryDir so each test has a folder that exists from construction, with helpers that
 * build paths inside it and write or read whole files.
 */
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace orvo::test {

TempFolder::TempFolder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
}

QString TempFolder::file(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

// Throws on a failed open or a short write, so a test never runs against a half-written fixture
// file.
QString TempFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file");
    }
    return path;
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace orvo::test
