// Workbook pictures as images: JPEG, PNG and bitmap (DIB) pictures read from a workbook
// decode through Qt's image reader at their own size; metafiles give an empty image.
#include "TestSupport.h"

#include "platform/qt/QtImageDecode.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(PictureBitmap, PicturesReadFromAWorkbookDecodeAtTheirOwnSize) {
    SetPictureDecoder(DecodeImageWithQt);
    test::TempDir dir;
    // Pictures with a known pixel in their top-left corner and a solid rest.
    const struct {
        const char* File;
        int Width, Height;
        QImage::Format Format;
        TPictureType Type;
    } kinds[] = {
        {"p.png", 3, 2, QImage::Format_ARGB32, TPictureType::ptPNG},
        {"p.bmp", 5, 3, QImage::Format_RGB888, TPictureType::ptDIB},
        {"p.jpg", 16, 8, QImage::Format_RGB32, TPictureType::ptJPEG},
    };
    TXLSBook book;
    for (const auto& k : kinds) {
        QImage image(k.Width, k.Height, k.Format);
        image.fill(QColor(0, 0, 255));
        if (k.Type != TPictureType::ptJPEG) image.setPixelColor(0, 0, QColor(200, 10, 20));
        ASSERT_TRUE(image.save(QString::fromStdString(dir.File(k.File))));
        TXLSPicture& picture = book.Pictures().Add();
        picture.SetFilename(dir.File(k.File));
        TSheetPicture& placed = book.Sheets()[0].SheetPictures.Add();
        placed.SetPictureName(picture.Filename());
    }
    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    TXLSBook read;
    read.PictureOptions = poInMemory | poDeleteTempFiles;
    read.ReadFromBuffer(file);
    ASSERT_EQ(read.Pictures().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& k = kinds[i];
        SCOPED_TRACE(k.File);
        const TXLSPicture& picture = read.Pictures()[i];
        EXPECT_EQ(picture.PictureType, k.Type);
        const TRgbaImage& image = picture.Bitmap();
        ASSERT_EQ(image.Width, k.Width);
        ASSERT_EQ(image.Height, k.Height);
        EXPECT_EQ(&picture.Bitmap(), &image); // made once and kept
        const uint8_t* corner = image.Pixel(0, 0);
        const uint8_t* rest = image.Pixel(k.Width - 1, k.Height - 1);
        if (k.Type != TPictureType::ptJPEG) {
            EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2], corner[3]}),
                      (std::vector<int>{200, 10, 20, 255}));
        }
        EXPECT_NEAR(rest[0], 0, 8);
        EXPECT_NEAR(rest[1], 0, 8);
        EXPECT_NEAR(rest[2], 255, 8);
    }
    // A metafile, and data that does not decode, give an empty image.
    TXLSPicture& metafile = read.Pictures().Add();
    metafile.PictureType = TPictureType::ptEMF;
    metafile.SetMemory({1, 0, 0, 0, 0x58, 0, 0, 0});
    EXPECT_TRUE(metafile.Bitmap().Empty());
    TXLSPicture& broken = read.Pictures().Add();
    broken.PictureType = TPictureType::ptPNG;
    broken.SetMemory({0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(broken.Bitmap().Empty());
    SetPictureDecoder(nullptr);
}

} // namespace
} // namespace morvane::xls
