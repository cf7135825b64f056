// olreditor: the lyric editor. Optional arguments: a media file, then a lyric text, opened as if
// they had been dropped on the window.
#include "common/guarded_main.h"
#include "common/program_folder.h"
#include "lyric_editor/editor_window.h"
#include "lyric_editor/lyric_editor.h"
#include "player/playback/gst/gst_media_engine.h"
#include "player/playback/ui/playback_window.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("olreditor"));
    // The program ends only through the editor window's closed signal below, so closing the
    // playback window alone does not quit.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);

    orvo::GstMediaEngine engine;
    orvo::LyricEditor editor(engine, orvo::programFolder());
    editor.loadReactionDelay();  // before the window shows it
    orvo::EditorWindow window(editor, engine);
    // The callback given to the playback window hands focus back to the editor's lines.
    orvo::PlaybackWindow playback(window, engine, [&window] {
        window.activateWindow();
        window.focusLines();
    });
    playback.setObjectName(QStringLiteral("Form2"));
    QObject::connect(&engine, &orvo::GstMediaEngine::frameReady, &playback,
                     &orvo::PlaybackWindow::showFrame);
    QObject::connect(&window, &orvo::EditorWindow::closed, &app, [&] {
        // Order on close: the playback window is first allowed to close and then closed, the
        // engine is given an empty name to let go of the media file, and only then does the event
        // loop stop.
        playback.allowClose();
        playback.close();
        engine.open(QString());
        QApplication::quit();
    });

    window.show();
    playback.show();
    playback.relayout();
    // The head template is read before any lyric named on the command line is opened, because
    // openLyricText may put it on top of that lyric.
    editor.loadHeadTemplate();
    if (!arguments.isEmpty()) {
        window.openMediaFiles({arguments.at(0)});
    }
    if (arguments.size() > 1) {
        window.openLyricFiles({arguments.at(1)});
    }
    window.activateWindow();
    window.focusLines();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    return orvo::runGuarded("olreditor", [&] { return run(argc, argv); });
}
