/*
 * Looks up and appends material ranges in an indexed triangle list. Ranges count index entries,
 * not triangles, so a range with start 6 and count 3 is triangle 2 alone.
 */
#include "engine/physics/triangle_mesh.h"

namespace engine {

std::span<const int> TriangleMesh::subMeshTriangles(int i) const {
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    const SubMesh& s = subMeshes[static_cast<std::size_t>(i)];
    // Negatives are ruled out before the casts, and adding as size_t avoids overflowing int.
    if (s.start < 0 || s.count < 0 || static_cast<std::size_t>(s.start) + static_cast<std::size_t>(s.count) > triangles.size())
        return {};
    return std::span<const int>(triangles).subspan(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.count));
}

int TriangleMesh::subMeshOfTriangle(int t) const {
    if (t < 0 || t >= triangleCount()) return -1;
    const int a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
    for (int i = 0; i < static_cast<int>(subMeshes.size()); ++i) {
        // A bad range comes back empty and is simply passed over.
        const auto range = subMeshTriangles(i);
        for (std::size_t k = 0; k + 2 < range.size(); k += 3)
            if (range[k] == a && range[k + 1] == b && range[k + 2] == c) return i;
    }
    return -1;
}

void TriangleMesh::addSubMesh(std::string material, const std::vector<int>& indices) {
    SubMesh s;
    s.material = std::move(material);
    // The start must be read before the insert, while the size still marks the end of the old
    // list.
    s.start = static_cast<int>(triangles.size());
    s.count = static_cast<int>(indices.size());
    triangles.insert(triangles.end(), indices.begin(), indices.end());
    subMeshes.push_back(std::move(s));
}

bool TriangleMesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    // An empty triangle list passes, even without vertices.
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace engine
