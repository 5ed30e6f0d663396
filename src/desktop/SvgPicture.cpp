/*
 * Turns SVG text into straight-alpha pixels through librsvg and cairo. Parse hands the parsed
 * handle to the new object, which holds it until its destructor releases it. Rasterize draws that
 * handle onto a temporary cairo surface and converts the result, so one document can be drawn at
 * many sizes.
 */
#include "desktop/SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <cstring>

#include "platform/Log.h"

namespace desktop {

std::unique_ptr<SvgPicture> SvgPicture::Parse(std::string_view svg, std::string* error) {
    GError* fault = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &fault);
    if (!handle) {
        // The message is copied into the string before the GError that owns it is freed.
        if (error) *error = fault && fault->message ? fault->message : "not an SVG document";
        if (fault) g_error_free(fault);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<SvgPicture>(new SvgPicture(handle));
}

SvgPicture::~SvgPicture() { g_object_unref(handle_); }

Image SvgPicture::Rasterize(int width, int height) const {
    Image image;
    if (width <= 0 || height <= 0) return image;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return image;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* fault = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_, cr, &viewport, &fault);
    cairo_destroy(cr);
    if (!drawn) {
        platform::Log::Error(std::string("SvgPicture: the document does not render: ") +
                             (fault && fault->message ? fault->message : "no reason given"));
        if (fault) g_error_free(fault);
        cairo_surface_destroy(surface);
        return image;
    }
    // Cairo requires a flush before its pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied alpha in native-endian 32-bit words (B, G, R, A in memory on a
    // little-endian machine); the renderer blends straight alpha, byte order R, G, B, A.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the row length and may pad it, so rows are found by stride and not by width *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface);
    // The size is set only once drawing has succeeded, so the failure paths above return a 0 x 0
    // image.
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, out += 4) {
            std::uint32_t word;
            // Reading a whole word and shifting it gives the same channels on machines of either
            // byte order.
            std::memcpy(&word, row + x * 4, 4);
            const std::uint32_t a = word >> 24;
            const std::uint32_t channels[3] = {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
            // Undoes the premultiplication, with a / 2 added to round to nearest: a stored 64
            // under alpha 128 becomes (64 * 255 + 64) / 128 = 128. Zero alpha is handled apart
            // because it would divide by zero.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(a == 0 ? 0 : (channels[c] * 255 + a / 2) / a);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace desktop
