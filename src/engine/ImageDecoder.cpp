#include "engine/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine {
namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool TooLarge(long long width, long long height) {
  return width <= 0 || height <= 0 || width * height > ImageDecoder::kMaxPixels;
}

// libjpeg reports fatal errors through error_exit, which must not return.
// It jumps back to the decode below; only plain C data lives between the
// two, so nothing with a destructor is skipped.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  char warning[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are corrupt data (a truncated file decodes as grey otherwise);
// they are kept and turn the decode into a failure. Nothing goes to stderr.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  if (cinfo->err->num_warnings == 0) (*cinfo->err->format_message)(cinfo, errors->warning);
  cinfo->err->num_warnings++;
}

void JpegOutputMessage(j_common_ptr) {}

// Returns false with `message` filled. `out` is owned by the caller, so a
// jump out of libjpeg leaves it whole.
bool DecodeJpegInto(const unsigned char* data, unsigned long size, Texture2D& out, char* message) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  std::memset(&errors, 0, sizeof(errors));
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = JpegErrorExit;
  errors.mgr.emit_message = JpegEmitMessage;
  errors.mgr.output_message = JpegOutputMessage;
  jpeg_create_decompress(&cinfo);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  if (TooLarge(cinfo.image_width, cinfo.image_height)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "image too large (%ux%u)", cinfo.image_width,
                  cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported colour layout");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const unsigned width = cinfo.output_width;
  const unsigned height = cinfo.output_height;
  // The row buffer belongs to libjpeg's pool, freed by destroy on any path.
  JSAMPARRAY row =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 3, 1);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  while (cinfo.output_scanline < height) {
    unsigned y = cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) break;
    unsigned char* dst = out.pixels.data() + static_cast<size_t>(y) * width * 4;
    for (unsigned x = 0; x < width; ++x) {
      dst[x * 4 + 0] = row[0][x * 3 + 0];
      dst[x * 4 + 1] = row[0][x * 3 + 1];
      dst[x * 4 + 2] = row[0][x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  const bool corrupt = errors.mgr.num_warnings > 0;
  if (corrupt) std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.warning);
  jpeg_destroy_decompress(&cinfo);
  return !corrupt;
}

}  // namespace

ImageDecoder::Format ImageDecoder::Sniff(std::string_view bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof(kPng) && std::memcmp(bytes.data(), kPng, sizeof(kPng)) == 0)
    return Format::Png;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
    return Format::Jpeg;
  return Format::Unknown;
}

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::string_view bytes, std::string* error) {
  switch (Sniff(bytes)) {
    case Format::Png:
      return DecodePng(bytes, error);
    case Format::Jpeg:
      return DecodeJpeg(bytes, error);
    case Format::Unknown:
      break;
  }
  Fail(error, bytes.empty() ? "empty image data" : "not a PNG or JPEG image");
  return nullptr;
}

// libpng's simplified reader keeps its setjmp inside the library and reports
// every failure through its return value and message.
std::shared_ptr<Texture2D> ImageDecoder::DecodePng(std::string_view bytes, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Fail(error, std::string("PNG: ") + image.message);
    png_image_free(&image);
    return nullptr;
  }
  if (TooLarge(image.width, image.height)) {
    Fail(error, "PNG: image too large (" + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + ")");
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto tex = std::make_shared<Texture2D>();
  tex->width = static_cast<int>(image.width);
  tex->height = static_cast<int>(image.height);
  tex->pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, tex->pixels.data(), 0, nullptr)) {
    Fail(error, std::string("PNG: ") + image.message);
    png_image_free(&image);
    return nullptr;
  }
  png_image_free(&image);
  return tex;
}

std::shared_ptr<Texture2D> ImageDecoder::DecodeJpeg(std::string_view bytes, std::string* error) {
  if (bytes.empty()) {
    Fail(error, "JPEG: empty image data");
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>();
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned long>(bytes.size()), *tex, message)) {
    Fail(error, std::string("JPEG: ") + message);
    return nullptr;
  }
  return tex;
}

}  // namespace engine
