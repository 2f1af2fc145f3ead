// Decoding downloaded pictures: good PNG and JPEG files give their pixels,
// and every kind of broken file is a failed decode with a reason.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageDecoder.h"

using engine::ImageDecoder;

namespace {

// Test pictures are made here with the same libraries, so the table needs
// no binary files. Pixel (x, y) has red = 10x, green = 20y, blue = 99.
std::vector<unsigned char> Pattern(int w, int h, int channels) {
  // Widened to size_t before multiplying, so the product isn't computed in int.
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * channels];
      // One channel holds the sum of the red and green ramps: pixel (2, 3) is 10 * 2 + 20 * 3 =
      // 80. GoodImageTest works out the same value again.
      if (channels == 1) {
        p[0] = static_cast<unsigned char>(10 * x + 20 * y);
        continue;
      }
      p[0] = static_cast<unsigned char>(10 * x);
      p[1] = static_cast<unsigned char>(20 * y);
      p[2] = 99;
      // Alpha falls by 30 a column, from 255 at x = 0 to 135 at x = 4. Values outside a byte wrap
      // in the cast, which matters only for the larger pictures of the broken files, whose pixels
      // are not compared.
      if (channels == 4) p[3] = static_cast<unsigned char>(255 - 30 * x);
    }
  return px;
}

std::string Png(int w, int h, png_uint_32 format) {
  png_image image;
  // The simplified libpng API wants the structure zeroed, with its version set, before use.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = format;
  int channels = static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(format));
  auto px = Pattern(w, h, channels);
  png_alloc_size_t size = 0;
  // A null buffer makes this a dry run that only puts the size needed into `size`; the second call
  // does the writing. A row stride of 0 means tightly packed rows, as Pattern lays them out.
  png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr))
      << image.message;
  // The second call sets `size` to the bytes really written, so the string is cut to that.
  out.resize(size);
  return out;
}

std::string Jpeg(int w, int h, bool gray) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // Starting from null and 0, jpeg_mem_dest makes the library allocate the buffer itself and grow
  // it as needed. The caller has to free it.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = gray ? 1 : 3;
  c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; quality and sampling come
  // after, or the defaults would overwrite them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  // No chroma subsampling, so colours come back close.
  c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  auto px = Pattern(w, h, gray ? 1 : 3);
  while (c.next_scanline < c.image_height) {
    // Handing over one row moves next_scanline on by one, which is what ends the loop.
    JSAMPROW row = &px[static_cast<size_t>(c.next_scanline) * w * (gray ? 1 : 3)];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // Buffer and size are final only after jpeg_finish_compress, and destroying the compressor does
  // not free the buffer: hence finish, copy, destroy, free.
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return out;
}

// PNG chunks start after the 8-byte signature; the header's width and
// height are at 16 and 20, its CRC right after the 13 data bytes.
std::string PngWithHugeSize() {
  std::string s = Png(4, 4, PNG_FORMAT_RGB);
  const unsigned char big[4] = {0x00, 0x01, 0x00, 0x00};  // 65536
  std::memcpy(&s[16], big, 4);
  std::memcpy(&s[20], big, 4);
  // A matching CRC, so the size check itself is what refuses it.
  unsigned int c = 0xFFFFFFFFu;
  // A PNG chunk's CRC covers its type and data but not its length: bytes 12 to 15 hold the type
  // and 16 to 28 the 13 data bytes. The inner loop is the bitwise CRC-32, where 0u - (c & 1u) is
  // all ones when the low bit is set and 0 otherwise.
  for (int i = 12; i < 29; ++i) {
    c ^= static_cast<unsigned char>(s[i]);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  c ^= 0xFFFFFFFFu;
  // PNG stores numbers with the highest byte first.
  s[29] = static_cast<char>(c >> 24);
  s[30] = static_cast<char>(c >> 16);
  s[31] = static_cast<char>(c >> 8);
  s[32] = static_cast<char>(c);
  return s;
}

std::string FlipByte(std::string s, size_t at) {
  // XOR with a value other than 0 changes the byte whatever it was.
  s[at] = static_cast<char>(s[at] ^ 0x5A);
  return s;
}

// Start-of-frame's height and width follow its marker by 5 and 7 bytes.
std::string JpegWithHugeSize() {
  std::string s = Jpeg(8, 8, false);
  size_t sof = s.find("\xFF\xC0");
  // With no marker found the picture stays valid, so the case that expects "too large" would fail
  // visibly.
  if (sof == std::string::npos) return s;
  s[sof + 5] = s[sof + 7] = 0x70;  // 28672 each way
  s[sof + 6] = s[sof + 8] = 0x00;
  return s;
}

// One well-formed file and what it must decode to; `gray` and `alpha` choose the formula for the
// expected pixels.
struct GoodCase {
  const char* name;
  std::function<std::string()> make;
  int width, height;
  int tolerance;  // JPEG is lossy
  bool gray;
  bool alpha;
};

class GoodImageTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodImageTest, DecodesToRgbaRowsTopToBottom) {
  const GoodCase& c = GetParam();
  std::string error;
  auto tex = ImageDecoder::Decode(c.make(), &error);
  ASSERT_TRUE(tex) << error;
  ASSERT_EQ(tex->width, c.width);
  ASSERT_EQ(tex->height, c.height);
  // Asserted before the loop, which indexes `pixels` on the strength of this size. The output has
  // four bytes a pixel whatever the file held.
  ASSERT_EQ(tex->pixels.size(), static_cast<size_t>(c.width) * c.height * 4);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const unsigned char* p = &tex->pixels[(static_cast<size_t>(y) * c.width + x) * 4];
      // Gray files come back with the one value in red, green and blue; files without alpha come
      // back opaque.
      int r = c.gray ? 10 * x + 20 * y : 10 * x;
      int g = c.gray ? r : 20 * y;
      int b = c.gray ? r : 99;
      int a = c.alpha ? 255 - 30 * x : 255;
      EXPECT_NEAR(p[0], r, c.tolerance) << "red at " << x << "," << y;
      EXPECT_NEAR(p[1], g, c.tolerance) << "green at " << x << "," << y;
      EXPECT_NEAR(p[2], b, c.tolerance) << "blue at " << x << "," << y;
      EXPECT_EQ(p[3], a) << "alpha at " << x << "," << y;
    }
}

// PNG cases allow no difference at all. Sizes are small enough that no expected value leaves the
// byte range, and mostly not square, so that swapped width and height would show.
INSTANTIATE_TEST_SUITE_P(
    Files, GoodImageTest,
    ::testing::Values(
        GoodCase{"PngRgba", [] { return Png(5, 3, PNG_FORMAT_RGBA); }, 5, 3, 0, false, true},
        GoodCase{"PngRgb", [] { return Png(6, 4, PNG_FORMAT_RGB); }, 6, 4, 0, false, false},
        GoodCase{"PngGray", [] { return Png(4, 4, PNG_FORMAT_GRAY); }, 4, 4, 0, true, false},
        GoodCase{"PngOnePixel", [] { return Png(1, 1, PNG_FORMAT_RGBA); }, 1, 1, 0, false, true},
        GoodCase{"JpegRgb", [] { return Jpeg(8, 6, false); }, 8, 6, 4, false, false},
        GoodCase{"JpegGray", [] { return Jpeg(7, 5, true); }, 7, 5, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A broken file and a piece of text its error message must contain.
struct BadCase {
  const char* name;
  std::function<std::string()> make;
  const char* reasonPart;
};

class BadImageTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadImageTest, IsAFailedDecodeWithAReason) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_EQ(ImageDecoder::Decode(c.make(), &error), nullptr);
  EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImageTest,
    ::testing::Values(
        BadCase{"Empty", [] { return std::string(); }, "empty"},
        BadCase{"Text", [] { return std::string("<html>Not found</html>"); }, "not a PNG or JPEG"},
        BadCase{"PngSignatureOnly", [] { return Png(4, 4, PNG_FORMAT_RGB).substr(0, 8); }, "PNG"},
        BadCase{"PngCutInHalf",
                [] {
                  std::string s = Png(16, 16, PNG_FORMAT_RGBA);
                  return s.substr(0, s.size() / 2);
                },
                "PNG"},
        BadCase{"PngHeaderCrcBroken", [] { return FlipByte(Png(4, 4, PNG_FORMAT_RGB), 18); },
                "PNG"},
        BadCase{"PngPixelDataBroken",
                [] {
                  std::string s = Png(16, 16, PNG_FORMAT_RGBA);
                  // Past the four letters of the chunk type and four bytes into the compressed
                  // data; the header before it stays intact.
                  return FlipByte(s, s.find("IDAT") + 8);
                },
                "PNG"},
        BadCase{"PngHugeSize", [] { return PngWithHugeSize(); }, "too large"},
        BadCase{"JpegMarkerOnly", [] { return std::string("\xFF\xD8\xFF", 3); }, "JPEG"},
        BadCase{"JpegCutInHalf",
                [] {
                  std::string s = Jpeg(32, 32, false);
                  return s.substr(0, s.size() / 2);
                },
                "JPEG"},
        BadCase{"JpegHeaderOnly",
                [] {
                  std::string s = Jpeg(8, 8, false);
                  // Cuts just before the start-of-scan marker: the headers, size included, are
                  // complete but no pixel data follows.
                  return s.substr(0, s.find("\xFF\xDA"));
                },
                "JPEG"},
        BadCase{"JpegHugeSize", [] { return JpegWithHugeSize(); }, "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageDecoderTest, FormatComesFromTheSignatureNotTheName) {
  EXPECT_EQ(ImageDecoder::Sniff(Png(2, 2, PNG_FORMAT_RGB)), ImageDecoder::Format::Png);
  EXPECT_EQ(ImageDecoder::Sniff(Jpeg(2, 2, false)), ImageDecoder::Format::Jpeg);
  // A real picture signature, but of a format the decoder doesn't name.
  EXPECT_EQ(ImageDecoder::Sniff("GIF89a"), ImageDecoder::Format::Unknown);
  // A PNG handed to the JPEG reader directly still fails cleanly.
  std::string error;
  EXPECT_EQ(ImageDecoder::DecodeJpeg(Png(2, 2, PNG_FORMAT_RGB), &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ImageDecoder::DecodePng(Jpeg(2, 2, false), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
