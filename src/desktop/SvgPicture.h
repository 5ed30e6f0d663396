#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "desktop/Screenshot.h"

typedef struct _RsvgHandle RsvgHandle;

namespace desktop {

// One SVG document, parsed once (with librsvg) and rasterized at whatever pixel size a picture
// is drawn at, so the art stays sharp at every screen size.
class SvgPicture {
public:
    // The parsed document; null with the parser's complaint in *error when the text is no SVG.
    static std::unique_ptr<SvgPicture> Parse(std::string_view svg, std::string* error);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // The document fitted into width x height pixels (its proportions kept, centred, the rest
    // transparent), as straight-alpha RGBA rows top to bottom; an empty image when the size is
    // not positive or the document does not render.
    Image Rasterize(int width, int height) const;

private:
    explicit SvgPicture(RsvgHandle* handle) : handle_(handle) {}
    RsvgHandle* handle_;
};

}  // namespace desktop
