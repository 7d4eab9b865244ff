// Click masks: one bit per pixel, taken from an image's alpha.
#include "engine/render/image.h"

namespace eng {

// A size of zero or less on either side leaves the map empty.
BitMap::BitMap(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    bits_.assign(std::size_t(width) * height, 0);
}

BitMap BitMap::create_from_image_alpha(const Image& image, double threshold) {
    BitMap map(image.get_width(), image.get_height());
    if (map.is_empty()) return map;
    // The loop below needs four bytes a pixel with alpha last, so a local copy is converted.
    Image rgba = image;
    rgba.convert(Image::Format::RGBA8);
    for (int y = 0; y < map.height_; ++y) {
        const std::uint8_t* row = rgba.ptr() + std::size_t(y) * rgba.bytes_per_line();
        // Strictly above the threshold: at 0.5 an alpha of 128 (0.502) sets the bit and 127
        // (0.498) doesn't. At 1.0 no bit is set.
        for (int x = 0; x < map.width_; ++x) map.bits_[std::size_t(y) * map.width_ + x] = row[x * 4 + 3] / 255.0 > threshold;
    }
    return map;
}

// Points outside read as false, so callers need no range check.
bool BitMap::get_bit(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return bits_[std::size_t(y) * width_ + x] != 0;
}

void BitMap::set_bit(int x, int y, bool value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[std::size_t(y) * width_ + x] = value ? 1 : 0;
}

std::int64_t BitMap::get_true_bit_count() const {
    std::int64_t n = 0;
    // Summing counts the set bits because entries are only ever 0 or 1.
    for (std::uint8_t b : bits_) n += b;
    return n;
}

}  // namespace eng
