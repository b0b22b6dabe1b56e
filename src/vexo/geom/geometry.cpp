/*
 * Builds, copies and prints the corners and triangles of a mesh, and computes a triangle's normal.
 * Every vertex and UV record takes a fresh number when built, so a clone equals its source in
 * value but not in identity.
 */
#include <cmath>
#include <sstream>

#include "vexo/geom/face.hpp"

namespace vexo::geom {

namespace {

// Vertices and UV records count separately, so the same number can occur once in each.
std::uint64_t nextVertexUid = 1;
std::uint64_t nextUvUid = 1;

}  // namespace

Vertex::Vertex(double x_, double y_, double z_) : x(x_), y(y_), z(z_), uid_(nextVertexUid++) {}

std::shared_ptr<Vertex> Vertex::clone() const {
    auto c = std::make_shared<Vertex>(x, y, z);
    // The constructor takes only the position, so the colour is carried over here.
    c->color = color;
    return c;
}

std::string Vertex::toString() const {
    std::ostringstream s;
    s << "Vertex: " << x << ", " << y << ", " << z;
    return s.str();
}

UV::UV(double u_, double v_) : u(u_), v(v_), uid_(nextUvUid++) {}

std::shared_ptr<UV> UV::clone() const { return std::make_shared<UV>(u, v); }

std::string UV::toString() const {
    std::ostringstream s;
    s << "UV: " << u << " / " << v;
    return s.str();
}

Face::Face(VertexPtr a, VertexPtr b, VertexPtr c, UVPtr ua, UVPtr ub, UVPtr uc)
    : v1(std::move(a)), v2(std::move(b)), v3(std::move(c)), uv1(std::move(ua)), uv2(std::move(ub)), uv3(std::move(uc)) {}

Face Face::clone() const {
    // Corners are cloned per face: two faces that shared a vertex no longer share it once each is
    // cloned.
    return Face(v1->clone(), v2->clone(), v3->clone(), uv1 ? uv1->clone() : nullptr, uv2 ? uv2->clone() : nullptr,
                uv3 ? uv3->clone() : nullptr);
}

Vector4 Face::getNormalFromVertices(const Vertex& p1, const Vertex& p2, const Vertex& p3) {
    const double ax = p2.x - p3.x, ay = p2.y - p3.y, az = p2.z - p3.z;
    const double bx = p2.x - p1.x, by = p2.y - p1.y, bz = p2.z - p1.z;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Corners on one line or at one point have no normal; the zero vector avoids a division by
    // zero.
    if (len == 0) return {0, 0, 0, 0};
    // Corners (0,0,0), (1,0,0), (0,1,0) give (1,-1,0) x (1,0,0) = (0,0,1).
    return {nx / len, ny / len, nz / len, 0};
}

std::string Face::toString() const {
    std::ostringstream s;
    s << "Face: " << v1->toString() << "/" << v2->toString() << "/" << v3->toString();
    for (const UVPtr* uv : {&uv1, &uv2, &uv3}) s << " / " << (*uv ? (*uv)->toString() : std::string("null"));
    return s.str();
}

}  // namespace vexo::geom
