/*
 * Holds the lyric lines and the current index. Edits go through the lyricfile helpers
 * stampTextLine, blankOutLine, setColourLine and setPictureLine, after which the current index is
 * set again. select() is the funnel for moving the current line, and it drops empty lines each
 * time, so load, stamp and removeCurrent all clear blanks as they reach them.
 */
#include "lyric_editor/lyric_document.h"

#include "lyricfile/lyric_file.h"

#include <algorithm>

namespace orvo {

namespace {

constexpr int kHeadLinesUsed = 5;

}  // namespace

void LyricDocument::load(const QStringList& text, const QStringList& headLines, bool addHead) {
    lines_.clear();
    if (addHead) {
        // mid(0, 5) takes at most five template lines, and the empty ones among them are skipped.
        for (const QString& line : headLines.mid(0, kHeadLinesUsed)) {
            if (!line.isEmpty()) {
                lines_.append(line);
            }
        }
    }
    lines_.append(text);
    // With no lines this leaves no current line; leading empty lines are dropped here.
    select(0);
}

void LyricDocument::select(int row) {
    current_ = (row >= 0 && row < lines_.size()) ? row : kNoLine;
    dropEmptyCurrentLines();
}

bool LyricDocument::stamp(QStringView stamp) {
    if (!hasCurrent()) {
        return false;
    }
    lines_[current_] = stampTextLine(lines_[current_], stamp);
    if (current_ + 1 < lines_.size()) {
        // On the last line the index stays, so stamping it again replaces its stamp.
        select(current_ + 1);
    }
    return true;
}

bool LyricDocument::blankOutBefore(QStringView stamp) {
    if (!hasCurrent()) {
        return false;
    }
    lines_.insert(current_, blankOutLine(stamp));
    // The insert pushes the current line down one row, and the increment follows it; current 3
    // becomes 4, with the blank-out line at 3.
    ++current_;
    return true;
}

bool LyricDocument::blankOutAfter(QStringView stamp) {
    if (!hasCurrent()) {
        return false;
    }
    lines_.insert(current_ + 1, blankOutLine(stamp));
    return true;
}

bool LyricDocument::removeCurrent() {
    if (!hasCurrent()) {
        return false;
    }
    const int row = current_;
    lines_.removeAt(row);
    // The next line has moved into this row; when the last line was removed, row equals the size
    // and no line is current.
    select(row);
    return true;
}

template <typename Replace>
void LyricDocument::replaceTopLine(QStringView prefix, Replace replace) {
    const bool currentReplaced = hasCurrent() && lines_[current_].startsWith(prefix);
    // Counts the matching lines above the current one, since replace removes them and adds one on
    // top; current 5 with colour lines at rows 0 and 2 becomes 5 - 2 + 1 = 4.
    const int replacedBefore =
        hasCurrent() ? static_cast<int>(std::count_if(
                           lines_.cbegin(), lines_.cbegin() + current_,
                           [prefix](const QString& line) { return line.startsWith(prefix); }))
                     : 0;
    replace();
    // When the current line was itself replaced, the new line at row 0 becomes current.
    current_ = currentReplaced ? 0 : current_ - replacedBefore + 1;
}

bool LyricDocument::setColour(qint32 colour) {
    if (!hasCurrent()) {
        return false;
    }
    replaceTopLine(u"0$", [&] { setColourLine(lines_, colour); });
    return true;
}

bool LyricDocument::setPicture(const QString& pictureName) {
    if (!hasCurrent()) {
        return false;
    }
    replaceTopLine(u"0:", [&] { setPictureLine(lines_, pictureName); });
    return true;
}

void LyricDocument::dropEmptyCurrentLines() {
    while (hasCurrent() && lines_[current_].isEmpty()) {
        const int row = current_;
        lines_.removeAt(row);
        current_ = lines_.isEmpty() ? kNoLine : std::min(row, int(lines_.size()) - 1);
    }
}

}  // namespace orvo
