/*
 * Finds the art file behind a sprite name and takes its size from the file's own header, without
 * decoding the image. The PNG is tried only when the SVG cannot be read, so an SVG that is read
 * but rejected fails the sprite instead of falling back to the PNG.
 */
#include "platform/runtime/SpriteFile.h"

#include "platform/Files.h"
#include "platform/runtime/SvgHeader.h"

namespace salon {

bool ReadSpriteFile(const std::string& name, const std::string& svg, const std::string& png,
                    Sprite* s, std::string* error) {
    std::string text;
    if (files::ReadAll(svg, &text)) {
        s->_path = svg;
        s->_isVector = true;
        // The root element carries the size (100 px a world unit) and an optional pivot.
        SvgHeader header;
        std::string why;
        if (!ReadSvgHeader(text, &header, &why)) {
            *error = "sprite \"" + name + "\": " + svg + " " + why;
            return false;
        }
        s->_size = {header.sizePixels.x / 100.0f, header.sizePixels.y / 100.0f};
        s->_pivot = header.pivot;
    } else if (files::ReadAll(png, &text)) {
        s->_path = png;
        // The 24 bytes cover both side lengths, four bytes each at offsets 16 and 20, so the reads
        // below stay in range.
        if (text.size() < 24 || text.compare(1, 3, "PNG") != 0) {
            *error = "sprite \"" + name + "\": " + png + " is not a PNG file";
            return false;
        }
        // The uint8_t step matters where char is signed: a byte of 0x80 or more would otherwise
        // sign-extend over the higher bytes.
        auto be32 = [&](size_t o) {
            return (uint32_t(uint8_t(text[o])) << 24) | (uint32_t(uint8_t(text[o + 1])) << 16) |
                   (uint32_t(uint8_t(text[o + 2])) << 8) | uint32_t(uint8_t(text[o + 3]));
        };
        if (be32(16) == 0 || be32(20) == 0 || be32(16) > SvgLimits::kMaxSidePixels ||
            be32(20) > SvgLimits::kMaxSidePixels) {
            *error = "sprite \"" + name + "\": " + png + " must be 1 to " +
                     std::to_string(static_cast<int>(SvgLimits::kMaxSidePixels)) + " px a side";
            return false;
        }
        // 256 x 128 px becomes 2.56 x 1.28 units.
        s->_size = {be32(16) / 100.0f, be32(20) / 100.0f};
    } else {
        *error = "sprite \"" + name + "\": no file " + svg + " or " + png;
        return false;
    }
    return true;
}

}  // namespace salon
