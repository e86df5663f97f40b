/*
 * Checks trTextura, which turns a level's 32-bit and 16-bit pixel chunks into Direct3D texture
 * pages, one texture per page for each set. The tests use a RecordingDevice, which keeps the bytes
 * written into each texture and counts the textures alive. The page count comes from the whole
 * 32-bit pages. The 16-bit set is made to that count, and any part its data does not cover is
 * filled with zeros. Irregular input is reported to an optional ProblemList, and Is32Bit follows
 * whichever set was made last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/model_problem_kinds.h"
#include "objects/tr_textura.h"
#include "tests/render/recording_device.h"

namespace {

class TexturePagesTest : public ::testing::Test {
protected:
    // The fixture keeps the raw recorder pointer so it can read the recorder's counters and
    // switches after handing it to the device.
    TexturePagesTest() : recorder(new RecordingDevice) { device.SetD3DDevice(recorder); }

    // Chunk buffers filled with a byte pattern, with the sizes the reader
    // would record.
    void SetPixels(size_t tex32Bytes, size_t tex16Bytes) {
        level.tex32Size = static_cast<uint32_t>(tex32Bytes);
        level.tex32Data = LevelArray<uint8_t>(tex32Bytes);
        // i * 31 alone repeats every 256 bytes; the i / 4096 term keeps pages from holding
        // identical bytes, so a page read from the wrong offset is caught.
        for (size_t i = 0; i < tex32Bytes; ++i) level.tex32Data[i] = static_cast<uint8_t>(i * 31 + i / 4096);
        level.tex16Size = static_cast<uint32_t>(tex16Bytes);
        level.tex16Data = LevelArray<uint8_t>(tex16Bytes);
        for (size_t i = 0; i < tex16Bytes; ++i) level.tex16Data[i] = static_cast<uint8_t>(i * 7 + 1);
    }

    std::vector<BYTE> TextureBytes(IDirect3DTexture8* texture) {
        // This cast holds only because every texture here comes from the RecordingDevice.
        return static_cast<RecordingTexture*>(texture)->bytes;
    }

    RecordingDevice* recorder;
    dxDevice8 device;
    trLevel level{};
    ProblemList problems;
};

TEST_F(TexturePagesTest, PageCountComesFromTheWhole32BitPages) {
    const struct {
        size_t bytes;
        int32_t pages;
        bool partialReported;
    } cases[] = {{0, 0, false}, {262144, 1, false}, {3 * 262144 + 100, 3, true}, {262143, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The 16-bit data exactly matches the page count, so the only problem that can appear is
        // the partial 32-bit page.
        SetPixels(c.bytes, static_cast<size_t>(c.pages) * trTextura::kPage16Bytes);
        trTextura pages(&level);
        ProblemList found;
        EXPECT_EQ(pages.GetPageCount(), c.pages);
        EXPECT_EQ(pages.Create32BitPages(&device, &found), D3D_OK);
        EXPECT_EQ(pages.Create16BitPages(&device, &found), D3D_OK);
        EXPECT_EQ(found.Count(model_problem::kTex32PartialPage), c.partialReported ? 1u : 0u);
        // The index equal to the count is the first one past the end, and it gives null for both
        // sets.
        EXPECT_EQ(pages.GetPage32(c.pages), nullptr);
        EXPECT_EQ(pages.GetPage16(c.pages), nullptr);
        if (c.pages > 0) {
            EXPECT_NE(pages.GetPage32(c.pages - 1), nullptr);
            EXPECT_NE(pages.GetPage16(c.pages - 1), nullptr);
        }
    }
}

TEST_F(TexturePagesTest, PixelsGoIntoTheTexturesUnchanged) {
    SetPixels(2 * trTextura::kPage32Bytes, 2 * trTextura::kPage16Bytes);
    trTextura pages(&level);
    ASSERT_EQ(pages.Create32BitPages(&device), D3D_OK);
    ASSERT_EQ(pages.Create16BitPages(&device), D3D_OK);
    // The second 32-bit page, which must arrive byte for byte.
    const std::vector<BYTE> page1(level.tex32Data.begin() + trTextura::kPage32Bytes, level.tex32Data.end());
    EXPECT_EQ(TextureBytes(pages.GetPage32(1)), page1);
    const std::vector<BYTE> page16(level.tex16Data.begin(), level.tex16Data.begin() + trTextura::kPage16Bytes);
    EXPECT_EQ(TextureBytes(pages.GetPage16(0)), page16);
}

TEST_F(TexturePagesTest, Short16BitDataGivesBlackForTheMissingPart) {
    // Three 32-bit pages but only one and a half 16-bit pages.
    SetPixels(3 * trTextura::kPage32Bytes, trTextura::kPage16Bytes + trTextura::kPage16Bytes / 2);
    trTextura pages(&level);
    ASSERT_EQ(pages.Create16BitPages(&device, &problems), D3D_OK);
    ASSERT_EQ(pages.GetPageCount(), 3);
    const std::vector<BYTE> half = TextureBytes(pages.GetPage16(1));
    ASSERT_EQ(half.size(), trTextura::kPage16Bytes);
    const size_t present = trTextura::kPage16Bytes / 2;
    EXPECT_TRUE(std::equal(half.begin(), half.begin() + present, level.tex16Data.begin() + trTextura::kPage16Bytes));
    // Page 1 holds the half that exists, followed by zeros; page 2 is all zeros, and the shortfall
    // is reported once.
    EXPECT_TRUE(std::all_of(half.begin() + present, half.end(), [](BYTE b) { return b == 0; }));
    const std::vector<BYTE> missing = TextureBytes(pages.GetPage16(2));
    EXPECT_TRUE(std::all_of(missing.begin(), missing.end(), [](BYTE b) { return b == 0; }));
    EXPECT_EQ(problems.Count(model_problem::kTex16Short), 1u);
}

TEST_F(TexturePagesTest, Is32BitTellsTheSetMadeLast) {
    SetPixels(trTextura::kPage32Bytes, trTextura::kPage16Bytes);
    trTextura pages(&level);
    // Is32Bit is false before any set is made, then follows each Create call in turn.
    EXPECT_FALSE(pages.Is32Bit());
    pages.Create32BitPages(&device);
    EXPECT_TRUE(pages.Is32Bit());
    pages.Create16BitPages(&device);
    EXPECT_FALSE(pages.Is32Bit());
    pages.Create32BitPages(&device);
    EXPECT_TRUE(pages.Is32Bit());
}

TEST_F(TexturePagesTest, NoDeviceMakesNothing) {
    SetPixels(trTextura::kPage32Bytes, trTextura::kPage16Bytes);
    trTextura pages(&level);
    // Without a device both calls return E_FAIL, no pages are made, and the flag stays false.
    EXPECT_EQ(pages.Create32BitPages(nullptr), E_FAIL);
    EXPECT_EQ(pages.Create16BitPages(nullptr), E_FAIL);
    EXPECT_FALSE(pages.Is32Bit());
    EXPECT_EQ(pages.GetPage32(0), nullptr);
}

TEST_F(TexturePagesTest, TexturesAreReleasedWithThePages) {
    SetPixels(2 * trTextura::kPage32Bytes, 2 * trTextura::kPage16Bytes);
    {
        trTextura pages(&level);
        pages.Create32BitPages(&device);
        pages.Create16BitPages(&device);
        // Two pages in each of the two sets make four live textures.
        EXPECT_EQ(recorder->liveTextures, 4);
        // Making a set again releases the old textures, so the count stays at four; destroying the
        // pages releases all of them.
        pages.Create16BitPages(&device);  // a set made again replaces the earlier one
        EXPECT_EQ(recorder->liveTextures, 4);
    }
    EXPECT_EQ(recorder->liveTextures, 0);
}

TEST_F(TexturePagesTest, PageThatCannotBeMadeStaysNullAndIsReported) {
    SetPixels(2 * trTextura::kPage32Bytes, 0);
    // Every texture lock fails, yet the call returns D3D_OK; each page that cannot be made stays
    // null and is reported once, two in all.
    recorder->failTextureLock = true;
    trTextura pages(&level);
    EXPECT_EQ(pages.Create32BitPages(&device, &problems), D3D_OK);
    EXPECT_EQ(pages.GetPage32(0), nullptr);
    EXPECT_EQ(pages.GetPage32(1), nullptr);
    EXPECT_EQ(problems.Count(model_problem::kPageNotMade), 2u);
}

}  // namespace
