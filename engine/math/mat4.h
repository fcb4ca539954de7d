// A 4x4 matrix for drawing transforms (column-major, like GL).
//
// Guarantees: fromAffine() embeds a 2D affine transform with z untouched;
// transformPoint() returns (x, y, z, w) without dividing, so the renderer can
// hand w to the GPU for perspective-correct pictures.
#pragma once

#include <array>
#include <cmath>

#include "engine/math/geometry.h"

namespace tf {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 1;
};

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 fromAffine(const AffineTransform& t)
    {
        Mat4 r;
        r.m = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
        return r;
    }
    static Mat4 translation(float x, float y, float z = 0)
    {
        Mat4 r;
        r.m[12] = x;
        r.m[13] = y;
        r.m[14] = z;
        return r;
    }
    // A turn about the x axis by the given degrees (+z is toward the viewer): positive tips +y
    // toward the viewer and -y away, clockwise as seen from the left end of the axis.
    static Mat4 rotationX(float degrees)
    {
        double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
        Mat4 r;
        r.m = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
        return r;
    }
    Mat4 operator*(const Mat4& o) const
    {
        Mat4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
                r.m[col * 4 + row] = sum;
            }
        return r;
    }
    Vec4 transformPoint(float x, float y, float z = 0) const
    {
        return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
    }
};

} // namespace tf
