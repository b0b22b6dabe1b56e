/*
 * Keeps a plain pointer without owning it, so the collector must outlive its use.
 */
#include "vexo/morvo/movie_clip_packer/i_texture_collector.hpp"

namespace vexo::morvo {

namespace {
ITextureCollector* installed = nullptr;
}

ITextureCollector* textureCollector() { return installed; }
void setTextureCollector(ITextureCollector* collector) { installed = collector; }

}  // namespace vexo::morvo
