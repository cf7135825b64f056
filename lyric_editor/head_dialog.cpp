/*
 * Modal dialog that edits the five head template lines, one labelled line edit each. OK accepts
 * and Cancel rejects the dialog. The caller reads lines() afterwards, which returns the five texts
 * in box order.
 */
#include "lyric_editor/head_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvo {

HeadDialog::HeadDialog(const QStringList& headLines, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("EDIT HEAD"));
    setModal(true);

    auto* form = new QFormLayout;
    for (int i = 0; i < kLineCount; ++i) {
        // value(i) gives an empty string past the end of the list, so a shorter list leaves empty
        // boxes; lines after the fifth are not shown.
        boxes_[i] = new QLineEdit(headLines.value(i), this);
        boxes_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        boxes_[i]->setMinimumWidth(320);
        form->addRow(QString::number(i + 1), boxes_[i]);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // The default button, so Enter in any box accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QStringList HeadDialog::lines() const {
    QStringList texts;
    // The constructor fills all kLineCount entries, so every box here is set.
    for (const QLineEdit* box : boxes_) {
        texts.append(box->text());
    }
    return texts;
}

}  // namespace orvo
