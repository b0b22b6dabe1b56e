#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/raster/geometry.hpp"

namespace platform::raster {

class Canvas;

// Something that can be drawn into a canvas: a vector symbol, a text field or a group of them.
// Each piece has its own coordinates, whose origin is its registration point.
class Art {
public:
    virtual ~Art() = default;
    // The painted area in the art's own coordinates.
    virtual Bounds bounds() const = 0;
    // Draws the art with its own coordinates mapped by `transform` onto the canvas pixels.
    virtual void drawInto(Canvas& canvas, const Affine& transform) const = 0;

    // Every piece that is no group, in drawing order, with the map of its coordinates onto the
    // coordinates `transform` leads to.
    using LeafVisitor = std::function<void(const Art& leaf, const Affine& transform)>;
    virtual void visitLeaves(const Affine& transform, const LeafVisitor& visit) const { visit(*this, transform); }
};

// A container of art pieces, each placed by its own transform, drawn in adding order.
class ArtGroup final : public Art {
public:
    void add(std::shared_ptr<const Art> art, const Affine& placement = {});
    std::size_t size() const { return children_.size(); }

    Bounds bounds() const override;
    void drawInto(Canvas& canvas, const Affine& transform) const override;
    void visitLeaves(const Affine& transform, const LeafVisitor& visit) const override;

private:
    struct Child {
        std::shared_ptr<const Art> art;
        Affine placement;
    };
    std::vector<Child> children_;
};

}  // namespace platform::raster
