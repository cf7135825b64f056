#include "common/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvo {

namespace {

QString decodeCp932(QByteArrayView bytes) {
    // windows-31j is ICU's name for Microsoft's CP932 table (① ～ and friends map as on Windows).
    QStringDecoder decoder("windows-31j");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

}  // namespace

QString decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(view.sliced(3));
    }
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        return decoder.decode(view.sliced(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        return text;
    }
    return decodeCp932(view);
}

QStringList splitLines(QStringView text) {
    QStringList lines;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* lineStart = begin;
    for (const char16_t* p = begin; p != end; ++p) {
        // Most characters are neither CR nor LF; the one comparison keeps the loop tight.
        if (*p > u'\r' || (*p != u'\r' && *p != u'\n')) {
            continue;
        }
        lines.emplace_back(reinterpret_cast<const QChar*>(lineStart), p - lineStart);
        if (*p == u'\r' && p + 1 != end && p[1] == u'\n') {
            ++p;
        }
        lineStart = p + 1;
    }
    if (lineStart != end) {
        lines.emplace_back(reinterpret_cast<const QChar*>(lineStart), end - lineStart);
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return splitLines(decodeText(bytes));
}

QByteArray encodeLines(const QStringList& lines) {
    // One buffer sized for the worst case (3 bytes per UTF-16 unit), encoded in place.
    qsizetype units = 0;
    for (const QString& line : lines) {
        units += line.size() + 2;
    }
    QByteArray out(units * 3, Qt::Uninitialized);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char* p = out.data();
    for (const QString& line : lines) {
        p = encoder.appendToBuffer(p, line);
        *p++ = '\r';
        *p++ = '\n';
    }
    out.truncate(p - out.data());
    return out;
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return {false, QStringLiteral("No file name was given.")};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    // Small writes only reach the buffer. commit() does not notice when flushing that buffer
    // fails (full disk, file size limit) and would put the short file in place of the old one,
    // so the buffer is flushed and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}

WriteResult writeTextLines(const QString& path, const QStringList& lines) {
    return writeFileAtomically(path, encodeLines(lines));
}

}  // namespace orvo
