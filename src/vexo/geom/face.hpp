#pragma once

#include <string>

#include "vexo/geom/matrix4.hpp"
#include "vexo/geom/uv.hpp"
#include "vexo/geom/vertex.hpp"

namespace vexo::geom {

// One triangle. A corner shared by two faces is the same Vertex and the same UV object in both,
// which is what lets a material store it once.
class Face {
public:
    Face(VertexPtr v1, VertexPtr v2, VertexPtr v3, UVPtr uv1 = nullptr, UVPtr uv2 = nullptr, UVPtr uv3 = nullptr);

    unsigned idx = 0;
    VertexPtr v1, v2, v3;
    UVPtr uv1, uv2, uv3;

    // A face over clones of the corners (and of the UV records that exist), with idx 0.
    Face clone() const;
    // Unit vector of (p2 - p3) x (p2 - p1).
    Vector4 getNormal() const { return getNormalFromVertices(*v1, *v2, *v3); }
    static Vector4 getNormalFromVertices(const Vertex& p1, const Vertex& p2, const Vertex& p3);
    std::string toString() const;
};

}  // namespace vexo::geom
