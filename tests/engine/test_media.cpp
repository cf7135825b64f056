/*
 * Builds short media clips for the engine tests, either by running external tools (sox, lame,
 * gst-launch-1.0) through run() or by assembling the bytes directly, as for MIDI files and ID3
 * tags. run() throws std::runtime_error on a timeout, a crash or a non-zero exit. Every maker
 * resolves its output name through path() in the private temporary folder, so intermediate WAV
 * files sit beside the result. mp3() and splitTone() build on tone(), and the byte helpers in the
 * anonymous namespace feed midi(), id3v2Tag() and id3v1Tag(). wavRms() works the other way,
 * measuring the samples that readWav returns.
 */
#include "engine/test_media.h"
#include "engine/junction.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <cmath>
#include <stdexcept>

namespace orvo::test {

namespace {

// Splits value into four 7-bit groups, most significant first, so the top bit of every byte stays
// clear. For example, 200 gives 00 00 01 48. Bits above the 28th are dropped.
QByteArray syncSafe(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 3; i >= 0; --i) {
        bytes[i] = static_cast<char>(value & 0x7f);
        value >>= 7;
    }
    return bytes;
}

// The frame is the four-character id, the sync-safe size of the body, two zero flag bytes, then
// the body. The size counts the leading encoding byte as well as the text.
QByteArray id3v2Frame(const char* id, const QString& text) {
    const QByteArray body = '\x03' + text.toUtf8();  // encoding 3: UTF-8
    return QByteArray(id) + syncSafe(static_cast<quint32>(body.size())) + QByteArray(2, '\0') +
           body;
}

// Writes value in 7-bit groups, least significant group last. Every byte before it has its top bit
// set to say another byte follows. Zero gives a single 00 byte, and 200 gives 81 48.
QByteArray variableLength(quint32 value) {
    QByteArray bytes(1, static_cast<char>(value & 0x7f));
    while (value >>= 7) {
        bytes.prepend(static_cast<char>(0x80 | (value & 0x7f)));
    }
    return bytes;
}

// Used for the MIDI track length; the RIFF sizes in midi() use littleEndian32 instead.
QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Cuts bytes to size or pads them with zero bytes up to it, so the field is always exactly size
// bytes long, as the fixed ID3v1 fields require.
QByteArray fixedField(const QByteArray& bytes, int size) {
    return bytes.left(size).leftJustified(size, '\0');
}

}  // namespace

// Merges stderr into stdout so the exception text carries everything the tool printed. It waits up
// to 30 seconds. A timeout, an abnormal exit or a non-zero exit code all throw, with the program
// name, QProcess's error string and the captured output.
void TestMedia::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2 %3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()))
                .toStdString());
    }
}

QString TestMedia::write(const QString& name, const QByteArray& bytes) const {
    return folder_.write(name, bytes);
}

// sox -n takes no input file and synthesises the sine at 16 bits. The output format follows the
// extension of file, and amplitude is passed as the vol factor.
QString TestMedia::tone(const QString& name, double seconds, double amplitude) const {
    const QString file = path(name);
    run(QStringLiteral("sox"),
        {"-n", "-r", "44100", "-c", "2", "-b", "16", file, "synth", QString::number(seconds),
         "sine", "440", "vol", QString::number(amplitude)});
    return file;
}

// Encodes through an intermediate WAV named name.source.wav, which stays in the folder. When tag
// bytes are given, the encoded file is read back and rewritten whole as head, audio, tail under
// the same name.
QString TestMedia::mp3(const QString& name, double seconds, const QByteArray& head,
                       const QByteArray& tail) const {
    const QString wav = tone(name + QStringLiteral(".source.wav"), seconds);
    const QString file = path(name);
    run(QStringLiteral("lame"), {"--quiet", "-b", "128", wav, file});
    if (!head.isEmpty() || !tail.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the encoded mp3");
        }
        const QByteArray audio = f.readAll();
        f.close();
        write(name, head + audio + tail);
    }
    return file;
}

QString TestMedia::midi(const QString& name, double seconds, bool riff) const {
    // 96 ticks per quarter note at 120 beats per minute: 192 ticks per second.
    const auto ticks = static_cast<quint32>(std::lround(seconds * 192));
    // Each event is preceded by its delta time. The tempo, programme and note-on events sit at
    // tick 0, and the note-off comes after ticks. For example, 2.5 seconds gives 480 ticks,
    // written as 83 60.
    QByteArray track;
    track += QByteArray::fromHex("00ff510307a120");  // tempo 500000 us per quarter note
    track += QByteArray::fromHex("00c000");          // programme 0: acoustic grand piano
    track += QByteArray::fromHex("00903c64");        // note on, middle C
    track += variableLength(ticks) + QByteArray::fromHex("803c40");  // note off
    track += QByteArray::fromHex("00ff2f00");                        // end of track
    // The header chunk carries its fixed fields. It is followed by a single MTrk chunk whose
    // big-endian length counts only the track bytes.
    QByteArray smf = QByteArray("MThd") + QByteArray::fromHex("00000006000000010060");
    smf += QByteArray("MTrk") + bigEndian32(static_cast<quint32>(track.size())) + track;
    // The SMF goes inside a data chunk with a little-endian size. The outer RIFF size adds 4 for
    // the RMID form type in front of that chunk.
    if (riff) {
        const QByteArray data = QByteArray("data") + littleEndian32(smf.size()) + smf;
        smf = QByteArray("RIFF") + littleEndian32(4 + data.size()) + QByteArray("RMID") + data;
    }
    return write(name, smf);
}

// Cuts one generated sine so the two parts join without a gap. With the s suffix, sox trim counts
// sample frames: the first part takes splitFrame frames from 0, and the second takes everything
// from splitFrame on. Each part passes through its own WAV (stem.1.wav, stem.2.wav), which lame
// encodes for mp3 and sox converts by extension otherwise.
QStringList TestMedia::splitTone(const QString& stem, const QString& extension, double seconds,
                                 qint64 splitFrame, double amplitude) const {
    const QString whole = tone(stem + QStringLiteral(".whole.wav"), seconds, amplitude);
    QStringList parts;
    for (int i = 0; i < 2; ++i) {
        const QString wav = path(QStringLiteral("%1.%2.wav").arg(stem).arg(i + 1));
        const QString trim = QStringLiteral("%1s").arg(splitFrame);
        run(QStringLiteral("sox"), i == 0 ? QStringList{whole, wav, "trim", "0s", trim}
                                          : QStringList{whole, wav, "trim", trim});
        const QString part = path(QStringLiteral("%1-%2.%3").arg(stem).arg(i + 1).arg(extension));
        if (extension == QStringLiteral("mp3")) {
            run(QStringLiteral("lame"), {"--quiet", "-b", "128", wav, part});
        } else {
            run(QStringLiteral("sox"), {wav, part});
        }
        parts << part;
    }
    return parts;
}

// decodebin picks the decoder. The conversion and resampling to fixed caps then give every clip
// the same 16-bit little-endian stereo 44.1 kHz form for comparison.
QString TestMedia::decodeToWav(const QString& clip, const QString& name) const {
    const QString file = path(name);
    run(QStringLiteral("gst-launch-1.0"),
        {"-q", "filesrc", QStringLiteral("location=%1").arg(clip), "!", "decodebin", "!",
         "audioconvert", "!", "audioresample", "!",
         "audio/x-raw,format=S16LE,rate=44100,channels=2", "!", "wavenc", "!", "filesink",
         QStringLiteral("location=%1").arg(file)});
    return file;
}

// The frame count is seconds times 25, rounded, and is passed as num-buffers so videotestsrc stops
// and the pipeline reaches its end. For example, 1.5 seconds gives 38 frames. The
// pixel-aspect-ratio in the caps is what the encoded stream records.
QString TestMedia::video(const QString& name, double seconds, QSize size, int parN,
                         int parD) const {
    const QString file = path(name);
    const int frames = static_cast<int>(std::lround(seconds * 25));
    const QString caps = QStringLiteral(
                             "video/x-raw,width=%1,height=%2,framerate=25/1,"
                             "pixel-aspect-ratio=%3/%4")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(parN)
                             .arg(parD);
    run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", QStringLiteral("num-buffers=%1").arg(frames), "!", caps, "!",
         "theoraenc", "!", "oggmux", "!", "filesink", QStringLiteral("location=%1").arg(file)});
    return file;
}

// The ten-byte header is ID3, three version and flag bytes, then the sync-safe size of the frames,
// which does not count the header itself.
QByteArray id3v2Tag(const QString& title, const QString& artist) {
    const QByteArray frames = id3v2Frame("TIT2", title) + id3v2Frame("TPE1", artist);
    return QByteArray("ID3") + QByteArray::fromHex("040000") +
           syncSafe(static_cast<quint32>(frames.size())) + frames;
}

// Always 128 bytes: TAG, 30 title bytes, 30 artist bytes, zeroed album, year and comment fields,
// then the genre byte.
QByteArray id3v1Tag(const QByteArray& title, const QByteArray& artist) {
    return QByteArray("TAG") + fixedField(title, 30) + fixedField(artist, 30) +
           QByteArray(30 + 4 + 30, '\0') + QByteArray(1, '\xff');
}

// Returns 0 for an empty file instead of dividing by zero. Squares are summed in double, so even
// many full-scale samples of 32767, each adding about 1.07e9, cannot overflow.
double wavRms(const QByteArray& wav) {
    const std::vector<qint16> samples = readWav(wav).samples;
    if (samples.empty()) {
        return 0;
    }
    double sum = 0;
    for (const qint16 s : samples) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace orvo::test
