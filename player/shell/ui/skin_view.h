#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace orvo {

// `Picture1`: the lyric area. It shows the skin picture (or a picture named by the lyric file)
// filling the area, with the current lyric line (`LyricLabel`) and the coming one
// (`LyricLabel2`) over it.
class SkinView : public QWidget {
    Q_OBJECT

public:
    explicit SkinView(QWidget* parent = nullptr);

    // Shows the picture at `path`; an empty path shows no picture. Returns false (keeping the
    // current picture) when the file cannot be loaded as a picture.
    bool loadPicture(const QString& path);
    bool hasPicture() const { return !picture_.isNull(); }

    QLabel* currentLine() const { return current_; }
    QLabel* nextLine() const { return next_; }
    void setLyricColour(qint32 rgb);
    void setLyricsVisible(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QLabel* current_;
    QLabel* next_;
};

// A colour of the files (red in the low byte) as a QColor.
QColor colourFromRgbValue(qint32 rgb);

}  // namespace orvo
