// Decoding and writing: PNG round trips, JPEG and WebP files, bounded decoding
// of outside bytes, and SVG rasterising.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/os/crypto.h"
#include "engine/render/image.h"

using eng::Color;
using eng::Image;

namespace {

std::filesystem::path fixture(const char* name) {
    // Starts from QBK_SOURCE_DIR, which must be defined when compiling, so the fixtures do not
    // have to be copied beside the test program.
    return std::filesystem::path(QBK_SOURCE_DIR) / "tests/engine/image/fixtures" / name;
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    // Binary mode stops platforms that translate line ends from changing the bytes. A file that
    // cannot be opened yields an empty vector, which then shows up as a failed size check in the
    // caller.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that lives as long as the object and is deleted with everything in it. Create it inside
// a running test, because current_test_info() is null elsewhere. Keep one per test: two would
// share a path, and the first to go would remove it for both.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("qbk_image_io_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The sides differ and two opposite corners have their own alpha, so swapped rows and columns, a
// flip or lost transparency would all show in a comparison.
Image sample_picture() {
    Image image = Image::create(5, 4);
    image.fill(Color(0, 0.5, 1, 1));
    image.set_pixel(0, 0, Color(1, 0, 0, 0.5));
    image.set_pixel(4, 3, Color(0, 0, 0, 0));
    return image;
}

}  // namespace

TEST(ImageIo, PngRoundTripsThroughFileAndBytes) {
    TempDir dir;
    const Image picture = sample_picture();
    ASSERT_TRUE(picture.save_png(dir.file("a.png")));
    Image from_file = Image::load_from_file(dir.file("a.png"));
    // PNG is lossless, so the pixels must match exactly; 0.5 was already rounded to a byte when
    // the picture was made.
    EXPECT_TRUE(from_file.same_pixels(picture));

    const std::vector<std::uint8_t> bytes = picture.save_png_to_buffer();
    // The PNG signature alone takes 8 bytes, so there must be something after it.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_TRUE(Image::load_png_from_bytes(bytes).same_pixels(picture));
    const std::string as_text(bytes.begin(), bytes.end());
    // PNG data contains NUL bytes, so the view has to carry the length of the string and not stop
    // at the first zero.
    EXPECT_TRUE(Image::load_png_from_bytes(std::string_view(as_text)).same_pixels(picture));
}

TEST(ImageIo, JpegAndWebpFilesDecode) {
    Image jpeg = Image::load_from_file(fixture("photo_8x6.jpg").string());
    ASSERT_EQ(jpeg.get_size(), eng::Vector2i(8, 6));
    EXPECT_EQ(jpeg.get_format(), Image::Format::RGB8);
    // JPEG is lossy, so the colour is checked against a lower bound and not an exact value.
    EXPECT_GT(jpeg.get_pixel(3, 3).r, 0.9);
    // The file has no alpha channel, so the conversion has to fill it in as fully opaque.
    jpeg.convert(Image::Format::RGBA8);
    EXPECT_EQ(jpeg.get_pixel(3, 3).a, 1.0);

    Image webp = Image::load_from_file(fixture("photo_8x6.webp").string());
    ASSERT_EQ(webp.get_size(), eng::Vector2i(8, 6));
    EXPECT_GT(webp.get_pixel(0, 0).b, 0.9);
    EXPECT_EQ(Image::load_webp_from_bytes(read_bytes(fixture("photo_8x6.webp"))).get_size(), eng::Vector2i(8, 6));
    EXPECT_EQ(Image::load_jpg_from_bytes(read_bytes(fixture("photo_8x6.jpg"))).get_size(), eng::Vector2i(8, 6));
}

TEST(ImageIo, FileContentNotNameDecidesTheFormat) {
    TempDir dir;
    // copy_file without options throws if the target exists, so each copy needs a name not yet
    // used in the folder.
    std::filesystem::copy_file(fixture("photo_8x6.jpg"), dir.file("photo.png"));
    EXPECT_EQ(Image::load_from_file(dir.file("photo.png")).get_size(), eng::Vector2i(8, 6));
    std::filesystem::copy_file(fixture("photo_8x6.webp"), dir.file("photo.jpg"));
    EXPECT_EQ(Image::load_from_file(dir.file("photo.jpg")).get_size(), eng::Vector2i(8, 6));
    const Image picture = sample_picture();
    ASSERT_TRUE(picture.save_png(dir.file("picture.webp")));
    EXPECT_TRUE(Image::load_from_file(dir.file("picture.webp")).same_pixels(picture));
}

TEST(ImageIo, BadInputGivesEmptyImages) {
    TempDir dir;
    {
        // The inner scope closes the stream, so the bytes are on disk before the load below.
        std::ofstream junk(dir.file("junk.png"), std::ios::binary);
        junk << "this is not a picture";
    }
    EXPECT_TRUE(Image::load_from_file(dir.file("junk.png")).is_empty());
    EXPECT_TRUE(Image::load_from_file(dir.file("missing.png")).is_empty());
    EXPECT_TRUE(Image::load_from_file(dir.file("")).is_empty());  // a folder, not a file
    EXPECT_TRUE(Image::load_from_file("").is_empty());
    // The vector type is written out because the decoder also accepts a std::string_view.
    EXPECT_TRUE(Image::load_png_from_bytes(std::vector<std::uint8_t>{}).is_empty());
    // Each byte decoder takes only its own format.
    EXPECT_TRUE(Image::load_png_from_bytes(read_bytes(fixture("photo_8x6.jpg"))).is_empty());
    EXPECT_TRUE(Image::load_jpg_from_bytes(sample_picture().save_png_to_buffer()).is_empty());
    // A truncated PNG does not decode.
    std::vector<std::uint8_t> cut = sample_picture().save_png_to_buffer();
    // The first half still starts with a valid signature, so the decoder accepts the beginning and
    // must then fail on the missing data without returning a partial picture.
    cut.resize(cut.size() / 2);
    EXPECT_TRUE(Image::load_png_from_bytes(cut).is_empty());
}

TEST(ImageIo, LimitsRefuseOversizeInput) {
    TempDir dir;
    Image big = Image::create(64, 40);
    big.fill(Color(1, 1, 1, 1));
    ASSERT_TRUE(big.save_png(dir.file("big.png")));
    const std::vector<std::uint8_t> bytes = big.save_png_to_buffer();

    eng::ImageLimits narrow;
    // Only the width of 64 breaks this limit by much; the check applies to files and to bytes
    // alike.
    narrow.max_side = 32;
    EXPECT_TRUE(Image::load_from_file(dir.file("big.png"), narrow).is_empty());
    EXPECT_TRUE(Image::load_png_from_bytes(bytes, narrow).is_empty());

    eng::ImageLimits few_pixels;
    // The picture has 2560 pixels, so a limit of 2559 refuses it by just one.
    few_pixels.max_pixels = 64 * 40 - 1;
    EXPECT_TRUE(Image::load_png_from_bytes(bytes, few_pixels).is_empty());

    eng::ImageLimits small_files;
    // One byte below the encoded size, to pin the limit to the exact byte.
    small_files.max_file_bytes = std::int64_t(bytes.size()) - 1;
    EXPECT_TRUE(Image::load_png_from_bytes(bytes, small_files).is_empty());
    EXPECT_TRUE(Image::load_from_file(dir.file("big.png"), small_files).is_empty());

    // The same bytes load under the default limits, which shows that the refusals above came from
    // the limits and not from the data.
    EXPECT_FALSE(Image::load_png_from_bytes(bytes).is_empty());
}

TEST(ImageIo, SavingFailsCleanly) {
    EXPECT_FALSE(Image().save_png("/tmp/qbk_never_written.png"));
    // The parent folder does not exist, and saving reports that as false without creating it.
    EXPECT_FALSE(sample_picture().save_png("/nonexistent_folder_qbk/x.png"));
    EXPECT_TRUE(Image().save_png_to_buffer().empty());
}

TEST(ImageIo, SvgRasterisesAtTheAskedSize) {
    // The rectangle covers only the left half, so column 10 is white and column 100 was never
    // painted and stays transparent.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">"
        "<rect x=\"0\" y=\"0\" width=\"64\" height=\"128\" fill=\"white\"/></svg>";
    Image icon = Image::from_svg(svg, 128, 128);
    ASSERT_EQ(icon.get_size(), eng::Vector2i(128, 128));
    EXPECT_EQ(icon.get_format(), Image::Format::RGBA8);
    EXPECT_NEAR(icon.get_pixel(10, 64).a, 1.0, 1e-9);
    EXPECT_NEAR(icon.get_pixel(10, 64).r, 1.0, 1e-9);
    EXPECT_EQ(icon.get_pixel(100, 64).a, 0.0);
    // Drawn at another size the view box scales with it.
    Image half = Image::from_svg(svg, 32, 32);
    // At 32 pixels the scale is a quarter, which moves the edge from 64 to 16: column 8 lies
    // inside and column 24 outside.
    EXPECT_NEAR(half.get_pixel(8, 8).a, 1.0, 1e-9);
    EXPECT_EQ(half.get_pixel(24, 8).a, 0.0);

    // Unfinished markup, empty text and a zero side all end in an empty image.
    EXPECT_TRUE(Image::from_svg("<svg", 16, 16).is_empty());
    EXPECT_TRUE(Image::from_svg("", 16, 16).is_empty());
    EXPECT_TRUE(Image::from_svg(svg, 0, 16).is_empty());
}

namespace {

// An SVG that draws one picture by reference over its whole 16×16 area.
std::string svg_drawing(const std::string& reference, const std::string& element = "image") {
    // The reference goes in as a whole attribute, name and quotes included, so callers can choose
    // between href and xlink:href or pair it with another element.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"16\" height=\"16\"><" +
           element + " x=\"0\" y=\"0\" width=\"16\" height=\"16\" " + reference + "/></svg>";
}

// The header before the base64 text is 22 characters long; the test below relies on that when it
// cuts it off with substr(22).
std::string png_data_address(const Image& picture) {
    const std::vector<std::uint8_t> png = picture.save_png_to_buffer();
    return "data:image/png;base64," + eng::crypto::base64_encode(std::string(png.begin(), png.end()));
}

}  // namespace

// An SVG draws only what it holds: a picture named by a file path or an
// address is refused however it is written, an embedded one is drawn.
TEST(ImageIo, SvgNeverDrawsFilesOrAddressesItNames) {
    TempDir dir;
    Image red = Image::create(4, 4);
    red.fill(Color(1, 0, 0, 1));
    // The picture really exists on disk, so an empty result below means the reference was refused
    // and not that the file was missing.
    ASSERT_TRUE(red.save_png(dir.file("outside.png")));
    const std::string absolute = dir.file("outside.png");
    const std::string relative = std::filesystem::relative(absolute).generic_string();
    // The relative case is meant to climb out of the working directory. This stops the test if the
    // temporary folder lies below that directory, where the path would not begin with "../".
    ASSERT_EQ(relative.rfind("../", 0), 0u) << relative;
    // Names the outside file too, but is later wrapped in base64, so the path does not appear in
    // the outer text.
    const std::string nested_svg = svg_drawing("xlink:href=\"" + absolute + "\"");

    // A refusal empties the whole drawing and does not just leave a gap. The list varies the
    // attribute name, leading spaces, the scheme and its letter case, and the element; the DATA:
    // entry is refused even though its payload is a valid picture.
    const std::string refused[] = {
        svg_drawing("href=\"" + absolute + "\""),
        svg_drawing("xlink:href=\"" + absolute + "\""),
        svg_drawing("href=\"" + relative + "\""),
        svg_drawing("xlink:href=\"  " + relative + "\""),
        svg_drawing("xlink:href=\"file://" + absolute + "\""),
        svg_drawing("xlink:href=\"http://127.0.0.1:9/outside.png\""),
        svg_drawing("xlink:href=\"outside.png\""),
        svg_drawing("xlink:href=\"other.svg#shape\"", "use"),
        svg_drawing("xlink:href=\"data:,outside.png\""),
        svg_drawing("xlink:href=\"DATA:image/png;base64," + png_data_address(red).substr(22) + "\""),
        // An embedded SVG is a document of its own that could name files again.
        svg_drawing("xlink:href=\"data:image/svg+xml;base64," +
                    eng::crypto::base64_encode(nested_svg) + "\""),
    };
    for (const std::string& svg : refused) {
        // Names the drawing in a failure message, shortened because the base64 entries are long.
        SCOPED_TRACE(svg.substr(0, 240));
        EXPECT_TRUE(Image::from_svg(svg, 16, 16).is_empty());
    }

    // The counterpart to the refusals: the same red picture is drawn once its bytes are in the
    // document, stretched from 4 to 16 pixels a side.
    Image embedded = Image::from_svg(svg_drawing("xlink:href=\"" + png_data_address(red) + "\""), 16, 16);
    ASSERT_FALSE(embedded.is_empty());
    EXPECT_NEAR(embedded.get_pixel(8, 8).r, 1.0, 1e-9);
    EXPECT_NEAR(embedded.get_pixel(8, 8).a, 1.0, 1e-9);

    // A reference starting with # points inside the same document and stays allowed. The box is 8
    // wide, so column 4 is filled and column 12 is clear.
    const std::string reuse =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"16\" "
        "height=\"16\"><defs><rect id=\"box\" width=\"8\" height=\"16\" fill=\"white\"/></defs>"
        "<use xlink:href=\"#box\"/></svg>";
    Image reused = Image::from_svg(reuse, 16, 16);
    ASSERT_FALSE(reused.is_empty());
    EXPECT_NEAR(reused.get_pixel(4, 8).a, 1.0, 1e-9);
    EXPECT_EQ(reused.get_pixel(12, 8).a, 0.0);
}
