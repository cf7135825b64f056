#pragma once

#include <QString>
#include <QStringView>

namespace orvo {

// Case-insensitive wildcard match of a whole text against a pattern, with the rules the
// player's pattern tests use: "*" any run of characters, "?" one character, "#" one digit,
// "[abc]" one of a set, "[a-z]" a range, "[!abc]" none of a set. A "[" without a closing "]"
// is an ordinary character. Runs in O(text × pattern) time at worst.
bool wildcardMatch(QStringView text, QStringView pattern);

// Quotes every pattern character of a literal text, so that wildcardMatch treats it as plain
// characters (for building a pattern out of a folder path that may contain "[" or "#").
QString wildcardEscape(QStringView literal);

}  // namespace orvo
