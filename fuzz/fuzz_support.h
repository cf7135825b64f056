#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Shared pieces of the fuzz targets: the Qt set-up that readers and timers need, a private
// folder for readers that take a path, and a way to fail on a broken property so that libFuzzer
// keeps the input.
namespace orvo::fuzz {

// Creates the process's QCoreApplication (timers and text codecs need one). Call from
// LLVMFuzzerInitialize.
void startQt(int* argc, char*** argv);

// A private folder for this process in the temporary folder (TMPDIR), removed at a normal exit.
const QString& scratchFolder();

QByteArray bytesOf(const uint8_t* data, size_t size);

// The input as the lines of a text file (decodeText + splitLines).
QStringList linesOf(const QByteArray& bytes);

// Writes the bytes as `name` in the scratch folder and returns its path.
QString writeScratchFile(const QString& name, const QByteArray& bytes);

// Aborts with `what` on standard error when `condition` is false: libFuzzer then reports the
// input as a crash.
void require(bool condition, const char* what);

// True when the lines read back unchanged after writeTextLines: every line is well-formed UTF-16
// (no lone surrogates) and the first does not start with U+FEFF (it would read as a byte order
// mark).
bool rewritesUnchanged(const QStringList& lines);

}  // namespace orvo::fuzz
