// Decoding JPEG and GIF pictures, refusing what is not one, and surviving damaged files.
#include "platform/picture/GifDecode.h"
#include "platform/picture/JpegDecode.h"
#include "platform/picture/Picture.h"
#include "tests/picture/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Turns a string literal into raw bytes, keeping any escaped bytes such as 0xFF as they are.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The colour channels get a tolerance of 3 because JPEG is lossy, but alpha must match exactly.
void ExpectNear(const std::uint8_t* px, int r, int g, int b, int a = 255) {
    EXPECT_NEAR(px[0], r, 3);
    EXPECT_NEAR(px[1], g, 3);
    EXPECT_NEAR(px[2], b, 3);
    EXPECT_EQ(px[3], a);
}

// One JPEG flavour with the RGB colour its decoded pixels should have.
struct TJpegCase {
    const char* Name;
    TJpegFixtureColour Colour;
    bool Progressive;
    int R, G, B;
};

class JpegDecodeTest : public ::testing::TestWithParam<TJpegCase> {};

TEST_P(JpegDecodeTest, DecodesToRgba) {
    const TJpegCase& c = GetParam();
    // An odd size (21 by 13) is used, so neither side is a multiple of the 8- or 16-pixel JPEG
    // block.
    const auto bytes = MakeJpeg(21, 13, 200, 40, 90, c.Colour, c.Progressive);
    const TPicture picture = TPicture::FromBytes(bytes);
    EXPECT_EQ(picture.Kind(), TPictureKind::Jpeg);
    EXPECT_EQ(picture.Extension(), ".jpg");
    ASSERT_EQ(picture.Width(), 21);
    ASSERT_EQ(picture.Height(), 13);
    ASSERT_EQ(picture.Image().Pixels.size(), 21u * 13u * 4u);
    // The first and last pixels are checked, which also proves the last partial block is filled.
    ExpectNear(picture.Image().Pixel(0, 0), c.R, c.G, c.B);
    ExpectNear(picture.Image().Pixel(20, 12), c.R, c.G, c.B);
    // The picture keeps the exact encoded bytes, not a re-encoding.
    EXPECT_EQ(picture.Bytes(), bytes);
}

// Greyscale takes only the red input, so it expects 200 in every channel; CMYK is expected to
// decode back to the RGB it was built from.
INSTANTIATE_TEST_SUITE_P(Colours, JpegDecodeTest,
                         ::testing::Values(TJpegCase{"rgb", TJpegFixtureColour::Rgb, false, 200, 40, 90},
                                           TJpegCase{"progressive", TJpegFixtureColour::Rgb, true, 200, 40,
                                                     90},
                                           TJpegCase{"grey", TJpegFixtureColour::Grey, false, 200, 200, 200},
                                           TJpegCase{"cmyk", TJpegFixtureColour::Cmyk, false, 200, 40, 90}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A page keeps the picture's source and decodes it again at the size it is drawn: a JPEG by
// the most halvings of its size (to 1/8) that are still as large as asked, never above full size.
TEST(PictureSource, DecodesAgainReducedByEighthsOfTheJpegsSize) {
    // An 80 by 40 picture can be decoded at 80x40, 40x20, 20x10 or 10x5.
    const TPicture picture = TPicture::FromBytes(MakeJpeg(80, 40, 10, 200, 30));
    const std::shared_ptr<const TPictureSource> source = picture.Source();
    EXPECT_EQ(source->Bytes(), picture.Bytes());
    EXPECT_TRUE(source->Opaque());
    // For each request, the smallest of those sizes that is at least as large on both sides is
    // expected. For example, 11x5 needs 20x10 because 10 is narrower than 11. 30x30 needs full
    // size because 40x20 is only 20 high. 200x200 is capped at 80x40.
    const struct {
        int MinWidth, MinHeight, Width, Height;
    } cases[] = {{0, 0, 80, 40},  {10, 5, 10, 5},     {11, 5, 20, 10},  {10, 6, 20, 10}, {21, 1, 40, 20},
                 {79, 1, 80, 40}, {200, 200, 80, 40}, {30, 30, 80, 40}, {41, 1, 80, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.MinWidth) + "x" + std::to_string(c.MinHeight));
        const TRgbaImage image = source->Decode(c.MinWidth, c.MinHeight);
        EXPECT_EQ(image.Width, c.Width);
        EXPECT_EQ(image.Height, c.Height);
        ExpectNear(image.Pixel(image.Width - 1, image.Height - 1), 10, 200, 30);
    }
    // What a page keeps: the source itself unless a halving or more still gives the size.
    EXPECT_EQ(source->ReducedFor(41, 1), source);
    // A request of 0 by 0 is met by any size, and still keeps the source itself rather than its
    // smallest reduction.
    EXPECT_EQ(source->ReducedFor(0, 0), source);
    // 40 by 20 fits one halving exactly, so a separate reduced source is made.
    const auto reduced = source->ReducedFor(40, 20);
    ASSERT_NE(reduced, source);
    EXPECT_EQ(reduced->Width, 40);
    EXPECT_EQ(reduced->Height, 20);
    EXPECT_EQ(source->ReducedFor(40, 20), reduced); // made once
    ExpectNear(reduced->Decode().Pixel(39, 19), 10, 200, 30);
    // A GIF with palette index 1 transparent is not opaque, and its Decode ignores the asked size.
    const TPicture gif = TPicture::FromBytes(MakeGif(6, 4, 1));
    EXPECT_FALSE(gif.Source()->Opaque());
    EXPECT_EQ(gif.Source()->ReducedFor(1, 1), gif.Source()); // no reduction for a GIF
    const TRgbaImage whole = gif.Source()->Decode(1, 1);
    EXPECT_EQ(whole.Width, 6);
    EXPECT_EQ(whole.Pixels, gif.Image().Pixels);
}

TEST(JpegImage, RefusesBytesThatAreNotJpeg) {
    // Empty bytes, text, a lone start-of-image marker, a GIF, and a JPEG header followed by
    // garbage must all be refused with EPictureError.
    const std::vector<std::vector<std::uint8_t>> notJpeg = {
        {}, Bytes("hello, world"), Bytes("\xFF\xD8"), MakeGif(4, 4), Bytes("\xFF\xD8\xFF\xE0 broken")};
    for (const auto& bytes : notJpeg)
        EXPECT_THROW(TPicture::FromJpegBytes(bytes), EPictureError);
}

TEST(Picture, RefusesUnknownKinds) {
    // A GIF signature with nothing after it is refused like a PDF or empty input.
    EXPECT_THROW(TPicture::FromBytes(Bytes("%PDF-1.4 a document")), EPictureError);
    EXPECT_THROW(TPicture::FromBytes({}), EPictureError);
    EXPECT_THROW(TPicture::FromBytes(Bytes("GIF89a")), EPictureError);
}

TEST(GifDecode, PaletteTransparencyAndInterlace) {
    for (bool interlaced : {false, true}) {
        // Index 0 is transparent here; the interlaced and plain files must decode to the same
        // pixels, so the decoder must put the pass order back into row order.
        const TPicture picture = TPicture::FromBytes(MakeGif(9, 11, 0, interlaced));
        EXPECT_EQ(picture.Kind(), TPictureKind::Gif);
        EXPECT_EQ(picture.Extension(), ".gif");
        ASSERT_EQ(picture.Width(), 9);
        ASSERT_EQ(picture.Height(), 11);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 9; ++x) {
                const std::uint8_t* px = picture.Image().Pixel(x, y);
                switch ((x + y) % 4) {
                case 0:
                    EXPECT_EQ(px[3], 0) << x << "," << y;
                    break;
                case 1:
                    ExpectNear(px, 255, 0, 0);
                    break;
                case 2:
                    ExpectNear(px, 0, 255, 0);
                    break;
                case 3:
                    ExpectNear(px, 0, 0, 255);
                    break;
                }
            }
    }
}

TEST(GifDecode, ImagePlacedOnItsScreen) {
    // The 2 by 2 image sits at (3, 2) on a 5 by 4 screen; the decoded picture takes the screen's
    // size.
    const TRgbaImage image = DecodeGif(MakeGif(2, 2, -1, false, 5, 4, 3, 2));
    ASSERT_EQ(image.Width, 5);
    ASSERT_EQ(image.Height, 4);
    EXPECT_EQ(image.Pixel(0, 0)[3], 0);     // outside the image: transparent
    ExpectNear(image.Pixel(3, 2), 0, 0, 0); // index 0 is black here (no transparency)
    // Image pixel (1, 0) has palette index 1, which is red.
    ExpectNear(image.Pixel(4, 2), 255, 0, 0);
}

// Patches the size fields of a picture header to claim a huge picture.
TEST(PictureLimits, HugeHeadersAreRefusedBeforeDecoding) {
    auto jpeg = MakeJpeg(8, 8, 1, 2, 3);
    // The search starts after the start-of-image marker, looking for the baseline frame header.
    // After its two length bytes and one precision byte come height and width.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 0xFF, jpeg[i + 6] = 0xF0; // height 65520
            jpeg[i + 7] = 0xFF, jpeg[i + 8] = 0xF0; // width 65520
            break;
        }
    EXPECT_THROW(DecodeJpeg(jpeg), EPictureError);

    // The GIF header (6 bytes) and screen descriptor (7 bytes) come first, hence the start at 13.
    // The palette holds only bytes 0 and 255, so the first ',' found is the image separator.
    auto gif = MakeGif(4, 4);
    // Image descriptor: ',' then left, top, width, height (little-endian 16-bit).
    for (std::size_t i = 13; i + 9 < gif.size(); ++i)
        if (gif[i] == ',') {
            // Sets width and height to 65535 each.
            gif[i + 5] = 0xFF, gif[i + 6] = 0xFF, gif[i + 7] = 0xFF, gif[i + 8] = 0xFF;
            break;
        }
    EXPECT_THROW(DecodeGif(gif), EPictureError);
}

// Truncations and flipped bytes at every position: each either decodes or throws
// EPictureError; the sanitizer build catches anything worse.
TEST(PictureRobustness, DamagedFilesNeverCrash) {
    // A baseline JPEG, a progressive JPEG and an interlaced GIF with transparency cover each
    // decoder path.
    const std::vector<std::vector<std::uint8_t>> originals = {
        MakeJpeg(16, 16, 10, 20, 30), MakeJpeg(16, 16, 10, 20, 30, TJpegFixtureColour::Rgb, true),
        MakeGif(7, 5, 2, true)};
    int failures = 0, successes = 0;
    // Any outcome other than a well-formed image or EPictureError fails the test; another
    // exception type escapes the catch.
    auto attempt = [&](const std::vector<std::uint8_t>& bytes) {
        try {
            const TPicture picture = TPicture::FromBytes(bytes);
            // A picture that does decode must still have a pixel buffer that matches its claimed
            // size.
            EXPECT_EQ(picture.Image().Pixels.size(),
                      static_cast<std::size_t>(picture.Width()) * picture.Height() * 4);
            ++successes;
        } catch (const EPictureError&) {
            ++failures;
        }
    };
    for (const auto& original : originals) {
        // Every proper prefix, from empty to one byte short.
        for (std::size_t n = 0; n < original.size(); ++n)
            attempt(std::vector<std::uint8_t>(original.begin(), original.begin() + n));
        for (std::size_t i = 0; i < original.size(); ++i)
            for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
                auto damaged = original;
                damaged[i] ^= mask;
                attempt(damaged);
            }
    }
    // Both counts must be non-zero, so the damage really hit decoding failures as well as files
    // that survive it.
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

TEST(PictureFiles, LoadAndSaveKeepTheBytes) {
    // The process id keeps concurrent test runs from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("morvane-picture-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto gif = MakeGif(3, 3);
    WriteFileBytes((dir / "a.gif").string(), gif);
    const TPicture picture = TPicture::LoadFromFile((dir / "a.gif").string());
    EXPECT_EQ(picture.Kind(), TPictureKind::Gif);
    picture.SaveToFile((dir / "b.gif").string());
    // A save followed by a load gives back the very bytes that were written.
    EXPECT_EQ(TPicture::LoadFromFile((dir / "b.gif").string()).Bytes(), gif);
    EXPECT_THROW(TPicture::LoadFromFile((dir / "missing.jpg").string()), EPictureError);
    // A missing folder is not created; the save throws EPictureError.
    EXPECT_THROW(picture.SaveToFile((dir / "no-such-folder" / "c.gif").string()), EPictureError);
    std::filesystem::remove_all(dir);
}

} // namespace
