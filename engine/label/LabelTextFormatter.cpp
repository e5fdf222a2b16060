/*
 * Lays out a label's text in passes that share the label's fields. createStringSprites walks a pen
 * over the characters and records a position for each; multilineText reads those positions to
 * decide where lines must break and rewrites the text; alignText shifts finished lines sideways.
 * Since wrapping changes the text, its positions have to be recorded anew by createStringSprites
 * before alignText runs. The pen works in pixels, while recorded positions and content sizes are
 * divided by the content scale factor.
 */
#include "label/LabelTextFormatter.h"

#include <algorithm>
#include <vector>

#include "2d/Director.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "label/Label.h"

namespace e2d {

namespace {

void appendTo(std::vector<char16_t>& out, const std::vector<char16_t>& word)
{
    out.insert(out.end(), word.begin(), word.end());
}

} // namespace

bool LabelTextFormatter::createStringSprites(Label* label)
{
    // Reset before anything is recorded, so that an empty text leaves a count of 0 and no letters
    // from an earlier layout are counted.
    label->_limitShowCount = 0;
    const std::u16string& text = label->_currentUTF16String;
    const int stringLength = static_cast<int>(text.length());
    if (stringLength == 0) return false;

    const float lineHeight = label->_commonLineHeight;
    const float scale = Director::getInstance()->getContentScaleFactor();
    unsigned int totalHeight = static_cast<unsigned int>(lineHeight * label->_currNumLines);
    int nextFontPositionY = static_cast<int>(totalHeight);
    // The pen's y is the top of the current line and y grows upwards. With a line height of 20,
    // three lines and a box of 50 pixels, only two lines fit and totalHeight drops from 60 to 40.
    // The pen then starts at 50 for TOP, 45 for CENTER and 40 for BOTTOM.
    if (label->_labelHeight > 0) {
        const float boxHeight = label->_labelHeight * scale;
        if (totalHeight > boxHeight) {
            const int fittingLines = lineHeight > 0 ? static_cast<int>(boxHeight / lineHeight) : 0;
            totalHeight = static_cast<unsigned int>(lineHeight * fittingLines);
        }
        switch (label->_vAlignment) {
        case TextVAlignment::TOP: nextFontPositionY = static_cast<int>(boxHeight); break;
        case TextVAlignment::CENTER:
            nextFontPositionY = static_cast<int>((boxHeight + totalHeight) * 0.5f);
            break;
        case TextVAlignment::BOTTOM: nextFontPositionY = static_cast<int>(totalHeight); break;
        }
    }

    int nextFontPositionX = 0;
    int longestLine = 0;
    int charAdvance = 0;
    FontLetterDefinition tempDefinition;
    FontAtlas* atlas = label->_fontAtlas;
    const int* kernings = label->_horizontalKernings.get();

    for (int i = 0; i < stringLength; ++i) {
        const char16_t c = text[i];
        int offsetX = -1;
        int offsetY = -1;
        if (atlas && atlas->getLetterDefinitionForChar(c, tempDefinition)) {
            offsetX = static_cast<int>(tempDefinition.offsetX);
            offsetY = static_cast<int>(tempDefinition.offsetY);
            charAdvance = tempDefinition.xAdvance;
        } else {
            charAdvance = -1;
        }

        if (c == u'\n') {
            // A newline takes a slot as well, which keeps indices into _lettersInfo equal to
            // indices into the text; multilineText and alignText depend on that.
            label->recordPlaceholderInfo(i);
            nextFontPositionY = static_cast<int>(nextFontPositionY - lineHeight);
            // Stops once the next line would reach below y = 0. Starting at 50 with a line height
            // of 20, the pen goes to 30 and continues, then to 10 and stops after two lines. The
            // characters left over are not recorded.
            if (nextFontPositionY < lineHeight) break;
            nextFontPositionX = 0;
            continue;
        }

        // The kerning at index i moves letter i itself, and is added to the pen below so that the
        // following letters move along.
        const int kerning = kernings ? kernings[i] : 0;
        const Vec2 position((nextFontPositionX + offsetX + kerning) / scale, (nextFontPositionY - offsetY) / scale);
        if (!label->recordLetterInfo(position, tempDefinition, i)) {
            log("WARNING: can't find letter definition in font file for letter: %c", static_cast<char>(c));
            // The pen stays where it is, so a character without a definition leaves no gap.
            continue;
        }
        nextFontPositionX += kerning + charAdvance;
        longestLine = std::max(longestLine, nextFontPositionX);
    }

    float width = static_cast<float>(longestLine);
    // A last glyph wider than its advance would stick out of the box, so its advance is replaced
    // by its width. With a longest line of 100, an advance of 10 and a glyph width of 14 at scale
    // 1, the width becomes 104.
    if (charAdvance < tempDefinition.width * scale) width = (longestLine - charAdvance) + tempDefinition.width * scale;
    const float height = label->_labelHeight > 0 ? label->_labelHeight * scale : static_cast<float>(totalHeight);
    label->setContentSize(Size(width / scale, height / scale));
    return true;
}

// Needs the positions and the count from createStringSprites. Finished text collects in
// multilineString, while lastWord holds the word still being built, so that a break can go in
// front of it. With letters 10 wide and a line width of 40, "ab cd" overflows at 'd': "ab " is
// trimmed, a newline follows, and "cd" is appended at the end, giving "ab\ncd".
bool LabelTextFormatter::multilineText(Label* label)
{
    const int limit = label->_limitShowCount;
    const std::u16string& strWhole = label->_currentUTF16String;

    std::vector<char16_t> multilineString;
    multilineString.reserve(limit);
    std::vector<char16_t> lastWord;
    lastWord.reserve(25);

    float startOfLine = -1;
    float startOfWord = -1;
    bool isStartOfLine = false;
    bool isStartOfWord = false;
    int skip = 0;
    const float scaleX = label->getScaleX();
    const float lineWidth = static_cast<float>(label->_maxLineWidth);
    const bool breakLineWithoutSpace = label->_lineBreakWithoutSpaces;

    // Ends the current line after the word being built, without its trailing spaces.
    auto breakLine = [&]() {
        StringUtils::trimUTF16Vector(lastWord);
        lastWord.push_back(u'\n');
        appendTo(multilineString, lastWord);
        lastWord.clear();
        isStartOfWord = false;
        isStartOfLine = false;
        startOfWord = -1;
        startOfLine = -1;
    };

    // j counts the characters handled and skip the entries passed over, so j + skip is the index
    // into the text.
    for (int j = 0; j + skip < limit; ++j) {
        int justSkipped = 0;
        while (true) {
            const int index = j + skip + justSkipped;
            // Entries without a valid definition are left out of the rewritten text; a newline
            // among them ends the line, so breaks already in the text survive.
            if (label->_lettersInfo[index].def.validDefinition) break;
            if (strWhole[index] == u'\n') breakLine();
            ++justSkipped;
            // Leaves before the next round could read past the recorded letters; tIndex then
            // equals limit and ends the outer loop.
            if (index + 1 >= limit) break;
        }
        skip += justSkipped;
        const int tIndex = j + skip;
        if (tIndex >= limit) break;

        const char16_t character = strWhole[tIndex];
        const Label::LetterInfo& info = label->_lettersInfo[tIndex];
        // Taken before the flag changes below. isStartOfLine means that the line's start is
        // already known, so false marks the first character of a line.
        const bool startsLine = !isStartOfLine;

        if (!isStartOfWord) {
            startOfWord = info.position.x * scaleX;
            isStartOfWord = true;
        }
        if (!isStartOfLine) {
            startOfLine = startOfWord;
            isStartOfLine = true;
        }

        if (StringUtils::isUnicodeSpace(character)) {
            lastWord.push_back(character);
            appendTo(multilineString, lastWord);
            lastWord.clear();
            isStartOfWord = false;
            startOfWord = -1;
            continue;
        }

        const bool isCJK = StringUtils::isCJKUnicode(character);
        // A run of CJK characters ends where other text begins, so it is stored as finished and a
        // later break can fall between the two.
        if (!lastWord.empty() && StringUtils::isCJKUnicode(lastWord.back()) && !isCJK) {
            appendTo(multilineString, lastWord);
            lastWord.clear();
            lastWord.push_back(character);
            isStartOfWord = false;
            startOfWord = -1;
            continue;
        }

        // Positions come from the unwrapped layout, so a line's width is the distance from its own
        // start. With a line starting at 200, a letter at 290 that is 12 wide reaches 102 and
        // overflows a width of 100.
        const float posRight = (info.position.x + info.contentSize.width) * scaleX;
        if (posRight - startOfLine <= lineWidth) {
            lastWord.push_back(character);
            continue;
        }

        if (breakLineWithoutSpace || isCJK) {
            if (startsLine && lastWord.empty()) {
                // Wider than the line by itself: breaking before it again would never end.
                lastWord.push_back(character);
                continue;
            }
            breakLine();
            --j;  // the same character starts the next line
            continue;
        }

        lastWord.push_back(character);
        // If only spaces, or nothing, precede the word, they are dropped and no newline is added;
        // otherwise the text would begin with an empty line.
        const bool onlySpaces = std::all_of(multilineString.begin(), multilineString.end(),
                                            [](char16_t unit) { return unit == u' '; });
        if (!onlySpaces) StringUtils::trimUTF16Vector(multilineString);
        else multilineString.clear();
        if (!multilineString.empty()) multilineString.push_back(u'\n');
        // The word start is kept on purpose: the whole word moves down, so the next character
        // takes startOfLine from where that word began.
        isStartOfLine = false;
        startOfLine = -1;
    }

    // The last word has no space or break after it to flush it, so it is still pending here.
    appendTo(multilineString, lastWord);
    label->_currentUTF16String.assign(multilineString.begin(), multilineString.end());
    // Line count and kernings both derive from the text, and createStringSprites reads them on its
    // next run.
    label->computeStringNumLines();
    label->computeHorizontalKernings(label->_currentUTF16String);
    return true;
}

// Expects fresh positions, because each shift is added to the stored x. Centring a line that ends
// at 60 in a width of 100 adds 20; a second call would see it end at 80 and add 10 more.
bool LabelTextFormatter::alignText(Label* label)
{
    // Naming Node explicitly bypasses any override in Label and reads the size as stored.
    const Size contentSize = label->Node::getContentSize();
    if (label->_labelWidth > 0 && label->_labelWidth > contentSize.width)
        label->setContentSize(Size(static_cast<float>(label->_labelWidth), contentSize.height));
    if (label->_limitShowCount < 0) return true;

    const float width = label->Node::getContentSize().width;
    const std::u16string& text = label->_currentUTF16String;
    const int length = static_cast<int>(text.length());
    int lineLength = 0;
    int lettersBefore = 0;
    int lineEnds = 0;

    // Runs one step past the count, so that the end of the text, read as 0, closes a last line
    // that has no newline.
    for (int ctr = 0; ctr <= label->_limitShowCount; ++ctr) {
        const char16_t unit = ctr < length ? text[ctr] : u'\0';
        if (unit != u'\n' && unit != u'\0') {
            ++lineLength;
            continue;
        }
        if (lineLength == 0) {
            ++lineEnds;
            continue;
        }
        // Newlines occupy slots too, so they are added to the letters already passed. In "ab\ncde"
        // the second line has 2 letters and 1 line end before it: first is 3 and last is 5.
        const int first = lettersBefore + lineEnds;
        const int last = first + lineLength - 1;
        // The right edge of the line is taken from its last letter; without a valid entry there,
        // the line keeps its position.
        if (last < static_cast<int>(label->_lettersInfo.size()) && label->_lettersInfo[last].def.validDefinition) {
            const Label::LetterInfo& lastInfo = label->_lettersInfo[last];
            const float lastX = lastInfo.position.x + lastInfo.contentSize.width;
            float shift = 0;
            switch (label->_hAlignment) {
            case TextHAlignment::CENTER: shift = width / 2.0f - lastX / 2.0f; break;
            case TextHAlignment::RIGHT: shift = width - lastX; break;
            default: break;
            }
            if (shift != 0) {
                for (int i = first; i <= last; ++i) label->_lettersInfo[i].position.x += shift;
            }
        }
        lettersBefore += lineLength;
        ++lineEnds;
        lineLength = 0;
    }
    return true;
}

} // namespace e2d
