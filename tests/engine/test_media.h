#pragma once

#include "support/temp_folder.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orvo::test {

// Short media clips for the engine tests, made in a private folder with the tools of the
// package lists (sox, lame, gst-launch-1.0). Each maker returns the clip's path and throws
// std::runtime_error when its tool fails.
class TestMedia {
public:
    QString path(const QString& name) const { return folder_.file(name); }
    QString write(const QString& name, const QByteArray& bytes) const;

    // A stereo 440 Hz sine, 44.1 kHz, in the format named by the extension (wav, flac, ogg).
    QString tone(const QString& name, double seconds, double amplitude = 0.5) const;
    // The same tone as a 128 kbit/s MP3, preceded and followed by the given tag bytes.
    QString mp3(const QString& name, double seconds, const QByteArray& head = {},
                const QByteArray& tail = {}) const;
    // A type-0 Standard MIDI File playing one note for `seconds`; wrapped in a RIFF RMID
    // container when `riff` is set.
    QString midi(const QString& name, double seconds, bool riff = false) const;
    // One continuous stereo 440 Hz sine of `seconds`, cut at frame `splitFrame` into two files
    // in the format named by `extension` ("wav", "flac", or "mp3": 128 kbit/s with LAME's
    // header, which records the encoder delay and padding). Returns the two paths.
    QStringList splitTone(const QString& stem, const QString& extension, double seconds,
                          qint64 splitFrame, double amplitude = 0.5) const;
    // Decodes a clip with GStreamer into a 16-bit stereo 44.1 kHz WAV file; returns its path.
    QString decodeToWav(const QString& clip, const QString& name) const;
    // A 25 fps test picture of the given stored size and pixel aspect ratio (Theora in Ogg).
    QString video(const QString& name, double seconds, QSize size, int parN = 1,
                  int parD = 1) const;

private:
    void run(const QString& program, const QStringList& arguments) const;

    TempFolder folder_;
};

// An ID3v2.4 tag with UTF-8 title and artist frames.
QByteArray id3v2Tag(const QString& title, const QString& artist);
// A 128-byte ID3v1 tag holding the given raw title and artist bytes.
QByteArray id3v1Tag(const QByteArray& title, const QByteArray& artist);
// The root mean square of a 16-bit PCM WAV file's samples (0 when it holds none).
double wavRms(const QByteArray& wav);

}  // namespace orvo::test
