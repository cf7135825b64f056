// dudu_zezu: resets the player's settings so that its next start is a first run.
#include "common/program_folder.h"
#include "initializer/initializer_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dudu_zezu"));
    orvo::InitializerWindow window(orvo::programFolder(), QApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
