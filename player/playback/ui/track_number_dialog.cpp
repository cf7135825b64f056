/*
 * Provides a non-modal dialog for typing a track number. present() fills the fields and opens it;
 * every close goes through done(), which selects the named track once per opening. The applied_
 * flag ties the two together: present() arms it and done() disarms it.
 */
#include "player/playback/ui/track_number_dialog.h"

#include "player/library/track_list.h"
#include "player/playback/ui/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace orvo {
namespace {

// The track index that `text` names among `count` tracks, or -1 for none.
int trackIndexFor(const QString& text, int count) {
    bool ok = false;
    // Example with 12 tracks: " 3.5 " gives index round(2.5) = 2. "13", "0" and "abc" give -1, and
    // the negated test also rejects NaN.
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !(number > 0) || number > count) {
        return -1;
    }
    // nearbyint rounds halves to even in the default rounding mode. A number below 0.5 rounds
    // to -1, which names no track.
    const double index = std::nearbyint(number - 1);
    return index >= 0 ? static_cast<int>(index) : -1;
}

}  // namespace

TrackNumberDialog::TrackNumberDialog(TrackList& tracks, QWidget& mainWindow)
    : QDialog(&mainWindow),
      tracks_(tracks),
      main_(mainWindow),
      text_(new QLineEdit(this)),
      count_(new QLabel(this)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("曲番指定"));
    setModal(false);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setAlignment(Qt::AlignRight);
    count_->setObjectName(QStringLiteral("Label1"));
    auto* hint = new QLabel(QStringLiteral("Enterでも決定可能"), this);
    hint->setObjectName(QStringLiteral("Label2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(text_, 0, 0);
    layout->addWidget(count_, 0, 1);
    layout->addWidget(hint, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter only accepts; the text is applied in done().
    connect(text_, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void TrackNumberDialog::present(bool alwaysOnTop) {
    // The fields and position are reset only when the dialog opens, so an open dialog keeps what
    // the user typed.
    if (!isVisible()) {
        text_->setText(QString::number(tracks_.currentIndex() + 1));
        text_->selectAll();
        count_->setText(QStringLiteral("/ ") + QString::number(tracks_.count()));
        const QPoint corner = main_.frameGeometry().topLeft();
        move(corner +
             QPoint(twipsToPixelsX(kRightTwips, main_), twipsToPixelsY(kDownTwips, main_)));
        setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
        // Arms exactly one application for this opening.
        applied_ = false;
    }
    show();
    raise();
    activateWindow();
    text_->setFocus();
}

void TrackNumberDialog::done(int result) {
    // The flag is cleared before QDialog::done runs, so a second call for the same opening applies
    // nothing.
    const bool apply = !applied_;
    applied_ = true;
    QDialog::done(result);
    // Changed while hidden, where setting the flag does not show the window; present() sets it
    // again each time.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (apply) {
        const int index = trackIndexFor(text_->text(), tracks_.count());
        // Text that names no track leaves the selection unchanged.
        if (index >= 0) {
            tracks_.select(index);
        }
    }
}

}  // namespace orvo
