#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

// The lyric lines being edited (`List1`) and the current line.
//
// Empty lines are dropped as the current line reaches them: whenever the current line becomes
// an empty line it is removed, and the current line becomes the line that now stands at its
// place, or the new last line when it was the last. So the blank lines between verses of a
// dropped text vanish while the user steps through them and never get a time stamp.
//
// The editing operations act on the current line and do nothing (returning false) when there
// is none.
class LyricDocument {
public:
    static constexpr int kNoLine = -1;

    const QStringList& lines() const { return lines_; }
    int current() const { return current_; }
    bool hasCurrent() const { return current_ != kNoLine; }

    // Replaces the lines with `text`; with `addHead` the non-empty lines among the first five
    // of `headLines` go on top first, in their template order. The first line becomes current.
    void load(const QStringList& text, const QStringList& headLines, bool addHead);

    // Makes `row` the current line; a row outside the lines leaves no current line.
    void select(int row);

    // Puts `stamp` in front of the current line (replacing a time stamp found in its marker
    // window) and moves on to the next line unless it is the last.
    bool stamp(QStringView stamp);
    // Inserts the blank-out line `stamp` + "; " before the current line, which stays current.
    bool blankOutBefore(QStringView stamp);
    // Inserts the blank-out line after the current line, which stays current.
    bool blankOutAfter(QStringView stamp);
    // Removes the current line; the line now at its place becomes current, or none when the
    // last line was removed.
    bool removeCurrent();
    // Puts the colour line "0$" + `colour` (or the picture line "0:" + `pictureName`) on top,
    // replacing the lines of its kind. The current line stays current; when it was one of the
    // replaced lines, the new line becomes current.
    bool setColour(qint32 colour);
    bool setPicture(const QString& pictureName);

private:
    // Runs `replace` (which removes the lines beginning with `prefix` and puts one new line on
    // top) and keeps the current line current.
    template <typename Replace>
    void replaceTopLine(QStringView prefix, Replace replace);
    void dropEmptyCurrentLines();

    QStringList lines_;
    int current_ = kNoLine;
};

}  // namespace orvo
