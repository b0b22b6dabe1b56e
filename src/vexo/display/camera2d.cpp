/*
 * Turns the camera's position, zoom and rotation into two view-projection matrices, one
 * orthographic and one perspective, for a y-down design space. Setters and resizing raise a flag,
 * and the next matrix request rebuilds both products together. The returned reference points at a
 * member, so a later rebuild changes what it shows.
 */
#include "vexo/display/camera2d.hpp"

#include <cmath>
#include <numbers>

namespace vexo::display {

namespace {

constexpr double kFieldOfView = 60;
constexpr double kNear = 0.1;
constexpr double kFar = 2000;

geom::Matrix4 makeOrtographicMatrix(double width, double height) {
    geom::Matrix4 m;
    m(0, 0) = 2 / width;
    m(1, 1) = -2 / height;
    return m;
}

// The frustum is taken as symmetric, so the right and top edges suffice. The minus on y turns the
// y-down scene upright, and depth runs from 0 at near to 1 at far.
geom::Matrix4 makeFrustumMatrix(double left, double right, double bottom, double top, double near, double far) {
    (void)left;
    (void)bottom;
    geom::Matrix4 m;
    m(0, 0) = near / right;
    m(1, 1) = -near / top;
    m(2, 2) = far / (near - far);
    m(2, 3) = near * far / (near - far);
    m(3, 2) = -1;
    m(3, 3) = 0;
    return m;
}

geom::Matrix4 makeProjectionMatrix(double near, double far, double fieldOfView, double aspect) {
    const double top = near * std::tan(fieldOfView * std::numbers::pi / 360);
    const double right = top * aspect;
    return makeFrustumMatrix(-right, right, -top, top, near, far);
}

// Looking from (0, 0, -distance) at the origin with up (0, -1, 0): (x, y, z) -> (x, y, -(z + distance)).
geom::Matrix4 lookAt(double distance) {
    geom::Matrix4 m;
    m(2, 2) = -1;
    m(2, 3) = -distance;
    return m;
}

}  // namespace

void Camera2D::resizeCameraStage(double width, double height) {
    sceneWidth_ = width;
    sceneHeight_ = height;
    orthoProjectionMatrix = makeOrtographicMatrix(width, height);
    // At this distance a 60 degree view spans exactly the stage height at z = 0: height 600 gives
    // 300 / tan(30°), about 519.6.
    const double distance = (height * 0.5) / std::tan(kFieldOfView * 0.5 * std::numbers::pi / 180);
    perspectiveProjectionMatrix =
        geom::Matrix4::product(lookAt(distance), makeProjectionMatrix(kNear, kFar, kFieldOfView, width / height));
    invalidated = true;
}

const geom::Matrix4& Camera2D::getViewProjectionMatrix(bool orthographic) {
    if (invalidated) rebuild();
    return orthographic ? renderMatrixOrtho : renderMatrixPerspective;
}

void Camera2D::rebuild() {
    invalidated = false;
    viewMatrix.identity();
    // Centring comes before zoom and rotation, so both act about the middle of the view.
    viewMatrix.appendTranslation(-sceneWidth_ / 2 - x_, -sceneHeight_ / 2 - y_, 0);
    viewMatrix.appendScale(zoom_, zoom_, 1);
    if (rotation_ != 0) viewMatrix.appendRotationZ(rotation_);
    renderMatrixOrtho = geom::Matrix4::product(viewMatrix, orthoProjectionMatrix);
    renderMatrixPerspective = geom::Matrix4::product(viewMatrix, perspectiveProjectionMatrix);
}

void Camera2D::reset() {
    setX(0);
    setY(0);
    setRotation(0);
    setZoom(1);
}

}  // namespace vexo::display
