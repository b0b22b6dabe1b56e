#pragma once

#include "vexo/geom/matrix4.hpp"

namespace vexo::display {

// Maps the design space to clip space: design (0, 0) to (-1, 1) and (width, height) to (1, -1).
// The orthographic product serves hit tests and conversions; the perspective one, which agrees
// with it on the plane z = 0, serves every draw.
class Camera2D {
public:
    Camera2D(double width, double height) { resizeCameraStage(width, height); }

    void resizeCameraStage(double width, double height);
    // The view followed by the orthographic projection (true) or by the perspective one (false).
    const geom::Matrix4& getViewProjectionMatrix(bool orthographic = true);

    double x() const { return x_; }
    void setX(double v) {
        x_ = v;
        invalidated = true;
    }
    double y() const { return y_; }
    void setY(double v) {
        y_ = v;
        invalidated = true;
    }
    double zoom() const { return zoom_; }
    void setZoom(double v) {
        zoom_ = v;
        invalidated = true;
    }
    double rotation() const { return rotation_; }
    void setRotation(double v) {
        rotation_ = v;
        invalidated = true;
    }
    void reset();
    double sceneWidth() const { return sceneWidth_; }
    double sceneHeight() const { return sceneHeight_; }

    bool invalidated = true;
    geom::Matrix4 orthoProjectionMatrix;
    geom::Matrix4 perspectiveProjectionMatrix;
    geom::Matrix4 viewMatrix;
    geom::Matrix4 renderMatrixOrtho;
    geom::Matrix4 renderMatrixPerspective;

private:
    void rebuild();

    double sceneWidth_ = 0;
    double sceneHeight_ = 0;
    double x_ = 0;
    double y_ = 0;
    double zoom_ = 1;
    double rotation_ = 0;
};

}  // namespace vexo::display
