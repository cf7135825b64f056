/*
 * Matches a whole text against a wildcard pattern by compiling the pattern into tokens and walking
 * text and tokens together. Both are converted to UTF-32 so that one token meets one code point,
 * even outside the BMP. Literals are stored case-folded and compared with the folded text
 * character, while sets test several case variants against each range. Star tokens are not matched
 * by matchOne; the loop in wildcardMatch remembers the last star and backtracks to it.
 */
#include "common/wildcard.h"

#include <vector>

namespace orvo {

namespace {

// Inclusive bounds; a single member is stored with low == high.
struct Range {
    char32_t low;
    char32_t high;
};

struct Token {
    enum class Kind { Literal, AnyOne, Digit, Set, Star } kind = Kind::Literal;
    char32_t literal = 0;  // folded, for Literal
    bool negated = false;  // for Set
    bool empty = false;    // "[]" matches no character: it consumes nothing
    std::vector<Range> ranges;
};

char32_t fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

bool inRange(char32_t c, const Range& r) {
    // A range compares the character and both of its cases, so "[a-z]" takes "Q" as well.
    const char32_t variants[] = {c, QChar::toLower(c), QChar::toUpper(c), fold(c)};
    for (char32_t v : variants) {
        if (v >= r.low && v <= r.high) {
            return true;
        }
    }
    return false;
}

// Reads a bracket expression starting after "[" at `pos`; returns false when there is no
// closing "]" (the "[" is then a literal).
bool parseSet(const std::u32string& p, size_t& pos, Token& token) {
    // The first "]" after pos closes the set, so "[]]" is an empty set followed by a literal "]".
    size_t end = p.find(U']', pos);
    if (end == std::u32string::npos) {
        return false;
    }
    size_t i = pos;
    token.kind = Token::Kind::Set;
    // "[!]" is negated with no ranges, so it matches any one character.
    if (i < end && p[i] == U'!') {
        token.negated = true;
        ++i;
    }
    if (i == end && !token.negated) {
        token.empty = true;
    }
    while (i < end) {
        char32_t low = p[i];
        // A range needs a character after "-" before the "]": "[a-]" holds "a" and "-" as singles,
        // and "[z-a]" is swapped to a–z.
        if (i + 2 < end && p[i + 1] == U'-') {
            char32_t high = p[i + 2];
            if (high < low) {
                std::swap(low, high);
            }
            token.ranges.push_back({low, high});
            i += 3;
        } else {
            token.ranges.push_back({low, low});
            ++i;
        }
    }
    pos = end + 1;
    return true;
}

std::vector<Token> compile(const std::u32string& p) {
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < p.size()) {
        const char32_t c = p[pos++];
        Token token;
        token.kind = Token::Kind::Literal;
        switch (c) {
            case U'*':
                // A run of stars compiles to one Star token.
                if (!tokens.empty() && tokens.back().kind == Token::Kind::Star) {
                    continue;
                }
                token.kind = Token::Kind::Star;
                break;
            case U'?':
                token.kind = Token::Kind::AnyOne;
                break;
            case U'#':
                token.kind = Token::Kind::Digit;
                break;
            case U'[':
                if (parseSet(p, pos, token)) {
                    break;
                }
                // parseSet leaves pos untouched when it fails, so scanning resumes right after the
                // "[", which is taken as a literal.
                token = Token{};
                token.kind = Token::Kind::Literal;
                token.literal = fold(c);
                break;
            default:
                token.literal = fold(c);
                break;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool matchOne(const Token& t, char32_t c) {
    switch (t.kind) {
        case Token::Kind::Literal:
            return fold(c) == t.literal;
        case Token::Kind::AnyOne:
            return true;
        case Token::Kind::Digit:
            // Only the ASCII digits count.
            return c >= U'0' && c <= U'9';
        case Token::Kind::Set: {
            bool hit = false;
            for (const Range& r : t.ranges) {
                if (inRange(c, r)) {
                    hit = true;
                    break;
                }
            }
            // Comparing with negated flips the result for "[!…]".
            return hit != t.negated;
        }
        case Token::Kind::Star:
            break;
    }
    return false;
}

}  // namespace

bool wildcardMatch(QStringView text, QStringView pattern) {
    const std::u32string s = text.toString().toStdU32String();
    std::vector<Token> tokens = compile(pattern.toString().toStdU32String());
    // "[]" consumes nothing, so it can simply be dropped.
    std::erase_if(tokens, [](const Token& t) { return t.kind == Token::Kind::Set && t.empty; });

    // Greedy matching with backtracking to the last star: each star only ever moves forward,
    // which bounds the work by text length × pattern length.
    size_t si = 0, ti = 0;
    // SIZE_MAX means no star has been seen, so a mismatch fails at once.
    size_t starToken = SIZE_MAX, starText = 0;
    while (si < s.size()) {
        if (ti < tokens.size() && tokens[ti].kind == Token::Kind::Star) {
            starToken = ti++;
            starText = si;
        } else if (ti < tokens.size() && matchOne(tokens[ti], s[si])) {
            ++ti;
            ++si;
        } else if (starToken != SIZE_MAX) {
            ti = starToken + 1;
            si = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end match empty text, so "ab*" matches "ab".
    while (ti < tokens.size() && tokens[ti].kind == Token::Kind::Star) {
        ++ti;
    }
    return ti == tokens.size();
}

// Each special character is wrapped in a one-member set, so "[1]" becomes "[[]1]". A "]" needs no
// quoting, because outside a set it is already literal.
QString wildcardEscape(QStringView literal) {
    QString out;
    out.reserve(literal.size());
    for (QChar c : literal) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace orvo
