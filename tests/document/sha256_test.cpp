// The digest against the standard's own examples, whole and in parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "document/sha256.h"

namespace {

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string message;
        std::string digest;
    };
    const std::vector<Case> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const Case& c : cases) EXPECT_EQ(document::DigestText(document::Sha256Of(BytesOf(c.message))), c.digest);
}

// A million letters a, in parts whose size divides neither the message
// nor the hash's 64-byte block.
TEST(Sha256, PartsGiveTheDigestOfTheWhole) {
    const std::string message(1000000, 'a');
    document::Sha256 hash;
    for (std::size_t at = 0; at < message.size(); at += 4099)
        hash.Add(BytesOf(message.substr(at, std::min<std::size_t>(4099, message.size() - at))));
    EXPECT_EQ(document::DigestText(hash.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
