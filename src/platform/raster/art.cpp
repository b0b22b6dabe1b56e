/*
 * Composes placements down a tree of art: a child's own placement applies first and the caller's
 * transform second, so nested groups build up their maps from the inside out.
 */
#include "platform/raster/art.hpp"

namespace platform::raster {

void ArtGroup::add(std::shared_ptr<const Art> art, const Affine& placement) {
    // Null art is dropped here, which lets the loops below dereference `child.art` unchecked.
    if (art) children_.push_back({std::move(art), placement});
}

Bounds ArtGroup::bounds() const {
    Bounds box;
    for (const Child& child : children_) box = box.united(child.placement.map(child.art->bounds()));
    return box;
}

void ArtGroup::drawInto(Canvas& canvas, const Affine& transform) const {
    for (const Child& child : children_) child.art->drawInto(canvas, child.placement.then(transform));
}

void ArtGroup::visitLeaves(const Affine& transform, const LeafVisitor& visit) const {
    for (const Child& child : children_) child.art->visitLeaves(child.placement.then(transform), visit);
}

}  // namespace platform::raster
