#include "player/maintenance/path_order.h"

#include <algorithm>
#include <vector>

namespace orvo {

namespace {

constexpr char32_t kBmpSize = 0x10000;

// The simple case folding of every UTF-16 code unit, computed once: one table look-up per
// character is many times faster than QString::toCaseFolded on long lists.
const std::vector<char16_t>& foldTable() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(kBmpSize);
        for (char32_t c = 0; c < kBmpSize; ++c) {
            const char32_t folded = QChar::isSurrogate(c) ? c : QChar::toCaseFolded(c);
            t[c] = static_cast<char16_t>(folded < kBmpSize ? folded : c);
        }
        return t;
    }();
    return table;
}

// Writes the case-folded `path` to `out`, which has room for path.size() units; folding keeps
// the length. ASCII is folded arithmetically (the loop vectorises); other characters by table.
void foldInto(QStringView path, char16_t* out) {
    const char16_t* in = path.utf16();
    const qsizetype size = path.size();
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        seen |= c;
        out[i] = c + (static_cast<char16_t>(c - u'A') < 26 ? 32 : 0);
    }
    if (seen < 0x80) {
        return;
    }
    const std::vector<char16_t>& table = foldTable();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
            out[i] = QChar::highSurrogate(folded);
            out[++i] = QChar::lowSurrogate(folded);
        } else {
            out[i] = table[c];
        }
    }
}

}  // namespace

QStringList sortedIgnoringCase(const QStringList& paths) {
    // Every path is folded once into one shared buffer; the sort then compares folded keys as
    // plain text instead of folding both sides again at each of its n·log n comparisons.
    qsizetype total = 0;
    for (const QString& path : paths) {
        total += path.size();
    }
    std::vector<char16_t> folded(static_cast<size_t>(total));
    struct Key {
        const char16_t* text;
        qsizetype size;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(paths.size()));
    char16_t* out = folded.data();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const qsizetype size = paths.at(i).size();
        foldInto(paths.at(i), out);
        keys.push_back({out, size, i});
        out += size;
    }
    // The original position breaks ties, which makes the sort stable.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int order = QStringView(a.text, a.size).compare(QStringView(b.text, b.size));
        return order != 0 ? order < 0 : a.index < b.index;
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const Key& key : keys) {
        sorted.append(paths.at(key.index));
    }
    return sorted;
}

}  // namespace orvo
