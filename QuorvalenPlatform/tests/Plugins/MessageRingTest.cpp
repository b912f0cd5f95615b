/*
 * Sends ten rounds of a four-byte and a two-byte message, 60 bytes in all, through a ring of 32,
 * so its storage has to be reused while order and lengths hold.
 */
#include "Plugins/MessageRing.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(MessageRing, KeepsWholeMessagesInOrderAcrossTheWrap)
{
    MessageRing ring(32);
    char out[16] = {};
    for (int round = 0; round < 10; ++round) {
        const std::string first = "abc" + std::to_string(round);
        ASSERT_TRUE(ring.push(first.data(), static_cast<std::uint32_t>(first.size())));
        ASSERT_TRUE(ring.push("xy", 2));
        ASSERT_EQ(ring.pop(out, sizeof out), first.size());
        EXPECT_EQ(std::string(out, first.size()), first);
        ASSERT_EQ(ring.pop(out, sizeof out), 2u);
        // Zero means the ring is empty.
        EXPECT_EQ(ring.pop(out, sizeof out), 0u);
    }
    EXPECT_FALSE(ring.push(out, 29)) << "a message that does not fit whole is refused";
}

} // namespace
} // namespace qv
