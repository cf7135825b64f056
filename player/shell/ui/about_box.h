#pragma once

#include "player/shell/version_check.h"

#include <QString>

namespace orvo {

class Prompts;

inline const QString kAboutTitle = QStringLiteral("ABOUT");

// The about box's text: the product line, the family credit, the three credits, "And you...",
// and the two contact lines, with empty lines between the groups, one line per text line.
QString aboutBoxText();

// `Label4` click: the about box, an information box titled "ABOUT" with only OK.
void showAboutBox(Prompts& prompts);

// The answer of a finished version check, as an OK box.
void showVersionCheckAnswer(Prompts& prompts, VersionCheckResult result);

}  // namespace orvo
