// 4x4 matrices on row vectors.
#include <cmath>

#include "platform/graphics3d.h"

Matrix4 MakeIdentityMatrix() {
    Matrix4 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

namespace {

// A turn by `angle` that carries axis `from` toward axis `to`. Row i of the
// matrix is where the i-th axis goes, so about X (from Y to Z) a point
// (x, y, z) becomes (x, y cos a - z sin a, y sin a + z cos a).
Matrix4 PlaneRotation(int from, int to, float angle) {
    Matrix4 m = MakeIdentityMatrix();
    const float c = std::cos(angle), s = std::sin(angle);
    m.m[from][from] = c;
    m.m[from][to] = s;
    m.m[to][from] = -s;
    m.m[to][to] = c;
    return m;
}

}  // namespace

Matrix4 MakeRotationMatrixX(float angle) { return PlaneRotation(1, 2, angle); }
Matrix4 MakeRotationMatrixY(float angle) { return PlaneRotation(2, 0, angle); }
Matrix4 MakeRotationMatrixZ(float angle) { return PlaneRotation(0, 1, angle); }

Matrix4 MakeScaleMatrix(Vector3 scale) {
    Matrix4 m = MakeIdentityMatrix();
    m.m[0][0] = scale.x;
    m.m[1][1] = scale.y;
    m.m[2][2] = scale.z;
    return m;
}

Matrix4 MakeTranslationMatrix(Vector3 offset) {
    Matrix4 m = MakeIdentityMatrix();
    m.m[3][0] = offset.x;
    m.m[3][1] = offset.y;
    m.m[3][2] = offset.z;
    return m;
}

Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b) {
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 TransformVector(Vector3 p, const Matrix4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}
