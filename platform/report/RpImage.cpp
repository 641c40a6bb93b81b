/*
 * Each loader builds the new immutable picture before assigning it, so if the decode throws, the
 * assignment never runs and the old picture stays held.
 */
#include "platform/report/RpImage.h"

void TRpImage::LoadFromFile(const std::string& path) {
    FPicture = std::make_shared<const TPicture>(TPicture::LoadFromFile(path));
}

void TRpImage::LoadFromBytes(std::vector<std::uint8_t> bytes) {
    FPicture = std::make_shared<const TPicture>(TPicture::FromBytes(std::move(bytes)));
}

void TRpImage::LoadJpeg(std::vector<std::uint8_t> bytes) {
    FPicture = std::make_shared<const TPicture>(TPicture::FromJpegBytes(std::move(bytes)));
}
