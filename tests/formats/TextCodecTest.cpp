#include "editor/formats/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, asciiRoundTrips)
{
    EXPECT_EQ(DecodeCp932("abc"), QStringLiteral("abc"));
    EXPECT_EQ(EncodeCp932(QStringLiteral("abc")), QByteArray("abc"));
}
