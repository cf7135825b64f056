/*
 * Builds the about box's text from fixed lines and shows it as a notice through the given Prompts.
 * It also shows a finished version check's answer the same way.
 */
#include "player/shell/ui/about_box.h"

#include "player/shell/ui/prompts.h"

#include <QStringList>

namespace orvo {

QString aboutBoxText() {
    const QStringList lines = {
        QStringLiteral("Orvo Player Kalo SP2 Online 2.0"),
        QStringLiteral("A member of the Orvo Player family of lyric players"),
        QString(),
        QStringLiteral("Producer: the Orvo Player workshop"),
        QStringLiteral("Tester: the Kalo listening circle"),
        QStringLiteral("Icon design: the Orvo picture desk"),
        QString(),
        QStringLiteral("And you..."),
        QString(),
        QStringLiteral("Web: http://orvo-kalo.example.net/computer/vazareza/"),
        QStringLiteral("Mail: kalo@orvo-kalo.example.net"),
    };
    // The empty strings become the blank lines between groups once the lines are joined with
    // newlines.
    return lines.join(QLatin1Char('\n'));
}

void showAboutBox(Prompts& prompts) {
    prompts.notice(kAboutTitle, aboutBoxText());
}

void showVersionCheckAnswer(Prompts& prompts, VersionCheckResult result) {
    // Each check result brings its own title and text; this function only displays them.
    const VersionCheckMessage message = versionCheckMessage(result);
    prompts.notice(message.title, message.text);
}

}  // namespace orvo
