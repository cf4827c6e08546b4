/*
 * Shows three times as many messages as the record may hold, then checks that the presenter
 * received each one and that the record kept just the newest.
 */
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::MessageBox;

TEST(MessageBoxTest, EveryMessageReachesThePresenterAndTheRecordStaysBounded)
{
    std::vector<std::string> presented;
    // The presenter writes into a local vector by reference, so it is taken off again before that
    // vector goes away.
    MessageBox::setPresenter([&presented](const MessageBox::Message& message) {
        presented.push_back(message.title + " " + message.text);
    });
    MessageBox::clearShown();
    const std::size_t count = MessageBox::RECORD_LIMIT * 3;
    for (std::size_t i = 0; i < count; ++i) MessageBox::show("File not exist " + std::to_string(i), "Error Code:106!");
    MessageBox::setPresenter(nullptr);

    ASSERT_EQ(presented.size(), count);
    EXPECT_EQ(presented.back(), "Error Code:106! File not exist " + std::to_string(count - 1));
    ASSERT_EQ(MessageBox::getShown().size(), MessageBox::RECORD_LIMIT);
    // With three times the limit shown, the first two thirds have dropped out and the oldest entry
    // left is number 2 * RECORD_LIMIT.
    EXPECT_EQ(MessageBox::getShown().front().text, "File not exist " + std::to_string(count - MessageBox::RECORD_LIMIT));
    EXPECT_EQ(MessageBox::getShown().back().text, "File not exist " + std::to_string(count - 1));
    MessageBox::clearShown();
}
