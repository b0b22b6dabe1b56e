#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/raster/text_field.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace vexo::morvo {

// Lays out styled texts one at a time, places each by an anchor and collects them as frames of
// one run-time atlas. Set the format first, then per text set the field's settings and text and
// flush; finally send the atlas once. Each flush starts a fresh field, so its settings are set
// again for every text.
class TextfieldMaker {
public:
    TextfieldMaker();

    // The format of the texts flushed from now on; change its properties in place. When the field
    // being prepared holds text, or no format was taken yet, the field is emptied first and its
    // format taken: read the format before setting a text.
    platform::raster::TextFormat& textFormat();
    // The field being prepared.
    platform::raster::TextField& textField() { return *field_; }

    // Turns the prepared text into the frame `frame`, its registration point at the anchor
    // ("topLeft", "topCenter", ..., "bottomRight"; any other name keeps the field where it is).
    void flush(const std::string& frame, const std::string& anchor);
    // Packs every flushed text into one atlas and hands it to the texture cache under `library`.
    void sendToTextureCollector(const std::string& library);

private:
    std::shared_ptr<platform::raster::TextField> field_;
    std::optional<platform::raster::TextFormat> textFormat_;
    MovieClipPacker movieclipPacker_;
};

}  // namespace vexo::morvo
