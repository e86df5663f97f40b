#include "face_work.h"

#include <algorithm>
#include <cmath>

namespace world_render {

FaceWorkEstimator::FaceWorkEstimator(const Matrix4& viewProjection) : viewProjection_(viewProjection) {
    const Matrix4& m = viewProjection_;
    // Column-major: row r, column c at m[c * 4 + r]. The view only turns
    // and moves, so the length of a row's first three columns is the
    // projection's scale along it.
    scaleX_ = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
    scaleY_ = std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]);
    UseWorldFrame();
}

void FaceWorkEstimator::UseWorldFrame() {
    const Matrix4& m = viewProjection_;
    for (int c = 0; c < 4; ++c) {
        rows_.x[c] = m[c * 4 + 0];
        rows_.y[c] = m[c * 4 + 1];
        rows_.w[c] = m[c * 4 + 3];
    }
    radiusScale_ = 1.0f;
}

void FaceWorkEstimator::UseInstance(const InstanceRecord& instance) {
    const Matrix4& m = viewProjection_;
    const auto& t = instance.rows;
    const auto compose = [&](int row, float* out) {
        for (int c = 0; c < 4; ++c) {
            float sum = c == 3 ? m[12 + row] : 0.0f;
            for (int k = 0; k < 3; ++k) sum += m[k * 4 + row] * t[k][c];
            out[c] = sum;
        }
    };
    compose(0, rows_.x);
    compose(1, rows_.y);
    compose(3, rows_.w);
    // The most the placement stretches a length: the square root of the
    // largest eigenvalue of A^T A, which is at most its largest absolute
    // row sum (1 for a placement that only turns).
    float most = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float rowSum = 0.0f;
        for (int j = 0; j < 3; ++j) {
            float product = 0.0f;
            for (int k = 0; k < 3; ++k) product += t[k][i] * t[k][j];
            rowSum += std::fabs(product);
        }
        most = std::max(most, rowSum);
    }
    radiusScale_ = std::sqrt(most);
}

double FaceWorkEstimator::PictureShare(const FaceSphere& sphere) const {
    const auto apply = [&](const float* row) {
        return row[0] * sphere.x + row[1] * sphere.y + row[2] * sphere.z + row[3];
    };
    const float x = apply(rows_.x), y = apply(rows_.y), depth = apply(rows_.w);
    const float radius = sphere.radius * radiusScale_;
    // Positions that are not numbers have no place to measure: the whole picture.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(depth) || !std::isfinite(radius)) return 1.0;
    if (depth + radius < kNearPlane) return 0.0;  // wholly before the near plane: clipped away
    // The sphere lies in the box of the view's frame about its centre;
    // what is drawn of it lies at depths from the near plane on. Across the
    // picture, x / depth is at its least and most at the box's corners.
    const double nearest = std::max(static_cast<double>(depth) - radius, static_cast<double>(kNearPlane));
    const double farthest = static_cast<double>(depth) + radius;
    const auto extent = [&](double centre, double halfWidth, double* low, double* high) {
        const double least = centre - halfWidth, most = centre + halfWidth;
        *low = std::max(std::min(least / nearest, least / farthest), -1.0);
        *high = std::min(std::max(most / nearest, most / farthest), 1.0);
    };
    double left = 0, right = 0, bottom = 0, top = 0;
    extent(x, static_cast<double>(scaleX_) * radius, &left, &right);
    extent(y, static_cast<double>(scaleY_) * radius, &bottom, &top);
    if (!(right > left) || !(top > bottom)) return 0.0;
    return (right - left) * (top - bottom) / 4.0;
}

}  // namespace world_render
