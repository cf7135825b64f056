#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QLineEdit;

namespace orvo {

// The head editor `Form3` ("EDIT HEAD"): the five head template lines in `Text1` to `Text5`,
// with `Command1` "OK" and `Command2` "Cancel".
class HeadDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLineCount = 5;

    // The boxes show the first five of `headLines`; missing ones are empty.
    explicit HeadDialog(const QStringList& headLines, QWidget* parent = nullptr);

    // The five texts, empty ones included (what OK stores).
    QStringList lines() const;

private:
    std::array<QLineEdit*, kLineCount> boxes_{};
};

}  // namespace orvo
