#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vexo::geom {

// A corner of a triangle: position, colour 0xAARRGGBB and the slot it took in the vertex buffer
// last built from it. Every vertex gets a unique number, so corners shared by faces are stored once.
class Vertex {
public:
    Vertex(double x = 0, double y = 0, double z = 0);

    double x, y, z;
    double w = 1;
    std::uint32_t color = 0xFFFFFFFF;
    int bufferIdx = -1;
    std::uint64_t uid() const { return uid_; }

    double a() const { return ((color >> 24) & 0xFF) / 255.0; }
    double r() const { return ((color >> 16) & 0xFF) / 255.0; }
    double g() const { return ((color >> 8) & 0xFF) / 255.0; }
    double b() const { return (color & 0xFF) / 255.0; }

    // Same position and colour, a new number and no buffer slot.
    std::shared_ptr<Vertex> clone() const;
    std::string toString() const;

private:
    std::uint64_t uid_;
};

using VertexPtr = std::shared_ptr<Vertex>;

}  // namespace vexo::geom
