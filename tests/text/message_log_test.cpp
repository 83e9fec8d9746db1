/*
 * Checks the message log as a ring of thirty lines. AddMessage writes at WriteIndex, moves it on
 * and wraps round to overwrite the oldest line. Clear empties every line and sets the index back
 * to 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/message_log.h"
#include "support/null_video.h"

namespace {

using MessageLogTest = NullVideo;

}  // namespace

TEST_F(MessageLogTest, RingOverwritesTheOldestLine) {
    CBitmapFont font;
    CMessageLog log(font);
    EXPECT_EQ(log.WriteIndex(), 0);
    char text[16];
    for (int i = 1; i <= 31; ++i) {
        std::snprintf(text, sizeof text, "Score %d", i);
        log.AddMessage(text);
    }
    // After 31 messages the 31st has landed in slot 0 and the index has wrapped to 1, so slot 1
    // still holds the second message.
    EXPECT_EQ(log.WriteIndex(), 1);
    EXPECT_STREQ(log.Line(0), "Score 31");  // the 31st replaced the first
    EXPECT_STREQ(log.Line(1), "Score 2");
    EXPECT_STREQ(log.Line(29), "Score 30");
    log.Clear();
    EXPECT_EQ(log.WriteIndex(), 0);
    for (int i = 0; i < CMessageLog::kLineCount; ++i) EXPECT_STREQ(log.Line(i), "");
}

TEST_F(MessageLogTest, LongLinesAreCutAtFortyNineCharacters) {
    CBitmapFont font;
    CMessageLog log(font);
    log.AddMessage("first");
    const std::string longText(120, 'x');
    log.AddMessage(longText.c_str());
    log.AddMessage("third");
    EXPECT_EQ(std::string(log.Line(1)), std::string(49, 'x'));
    EXPECT_STREQ(log.Line(0), "first");
    EXPECT_STREQ(log.Line(2), "third");
    // A null message still takes the next slot, 3, and reads back as empty.
    log.AddMessage(nullptr);
    EXPECT_STREQ(log.Line(3), "");
}
