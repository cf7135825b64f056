/*
 * Helpers for the fuzz targets: one process-wide Qt application, one temporary scratch folder, and
 * ways to turn raw input into bytes or decoded lines. require aborts with a message, which the
 * fuzzer records as a crash. The application and the folder are function statics built on first
 * call.
 */
#include "fuzz_support.h"

#include "common/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvo::fuzz {

void startQt(int* argc, char*** argv) {
    // QCoreApplication keeps a reference to argc for its whole life.
    static int qtArgc = 1;
    // The real program name is used when there is one, else "fuzz"; both statics outlive the
    // application that refers to them.
    static char* qtArgv[] = {argc && *argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    static QCoreApplication app(qtArgc, qtArgv);
}

const QString& scratchFolder() {
    // The folder lives until statics are destroyed, and is then removed by QTemporaryDir.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvo-fuzz-XXXXXX"));
        require(d->isValid(), "no scratch folder");
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QStringList linesOf(const QByteArray& bytes) {
    return splitLines(decodeText(bytes));
}

QString writeScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a scratch file");
    require(file.write(bytes) == bytes.size(), "cannot write a scratch file");
    return path;
}

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// False when the first line begins with U+FEFF, which decodeText would strip on rereading, or when
// a line holds invalid UTF-16 such as a lone surrogate, which UTF-8 cannot carry unchanged.
bool rewritesUnchanged(const QStringList& lines) {
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) {
        return false;
    }
    for (const QString& line : lines) {
        if (!line.isValidUtf16()) {
            return false;
        }
    }
    return true;
}

}  // namespace orvo::fuzz
