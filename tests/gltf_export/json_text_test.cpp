// The export's arrays kept as text: whatever the elements' number and
// sizes, the pieces written one after another are the JSON array of the
// elements in the order added.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gltf_export/json_text.h"

namespace {

struct ArrayCase {
    const char* name;
    std::size_t count;
    std::size_t nameBytes;  // the length of each element's name
};

// Past the first block (4 KiB) and the later ones (1 MiB), and one element
// larger than a block.
const ArrayCase kArrayCases[] = {
    {"empty", 0, 0},
    {"one", 1, 3},
    {"past the first block", 200, 40},
    {"past several blocks", 30000, 90},
    {"an element larger than a block", 2, std::size_t{3} << 20},
};

class JsonArrayText : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(JsonArrayText, PiecesJoinedAreTheElementsInOrder) {
    const ArrayCase& test = GetParam();
    gltf_export::JsonArray array;
    gltf_export::Json expected = gltf_export::Json::array();
    for (std::size_t i = 0; i < test.count; ++i) {
        ASSERT_EQ(array.Next(), static_cast<int>(i));
        // Text that needs escaping, so that each element's own text is
        // nlohmann's and must be read back the same.
        const gltf_export::Json element{{"index", i}, {"name", std::string(test.nameBytes, 'a') + "\"\\\n\x01"}};
        ASSERT_EQ(array.Add(element), static_cast<int>(i));
        expected.push_back(element);
    }
    EXPECT_EQ(array.Count(), test.count);
    std::string joined;
    for (const std::string_view piece : array.Pieces()) joined += piece;
    EXPECT_EQ(gltf_export::Json::parse(joined), expected);
    // Asked again, the same text: the array is closed once.
    std::string again;
    for (const std::string_view piece : array.Pieces()) again += piece;
    EXPECT_EQ(again, joined);
}

INSTANTIATE_TEST_SUITE_P(Arrays, JsonArrayText, ::testing::ValuesIn(kArrayCases), [](const auto& instance) {
    std::string name = instance.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

}  // namespace
