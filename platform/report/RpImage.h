// TRpImage: a picture in a box. Stretch fills the box; Proportional scales to fit keeping the
// picture's proportions; otherwise the picture keeps its size (96 pixels per inch). Center
// centres what does not fill the box. Without a picture nothing prints.
#pragma once

#include "platform/picture/Picture.h"
#include "platform/report/RpControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TRpImage : public TRpControl {
public:
    explicit TRpImage(TRpBand& band) : TRpControl(band) {}
    bool Center = true;
    bool Stretch = false;
    bool Proportional = false;

    const std::shared_ptr<const TPicture>& Picture() const { return FPicture; }
    void SetPicture(std::shared_ptr<const TPicture> picture) { FPicture = std::move(picture); }
    // Loaders throw EPictureError and then leave the current picture in place.
    void LoadFromFile(const std::string& path);
    void LoadFromBytes(std::vector<std::uint8_t> bytes);
    void LoadJpeg(std::vector<std::uint8_t> bytes);
    void Clear() { FPicture.reset(); }

private:
    std::shared_ptr<const TPicture> FPicture;
};
