#pragma once

#include "engine/core/fields.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

namespace engine {

// A range of a mesh's triangle list drawn with one material.
struct SubMesh {
    std::string material;
    int start = 0;  // first entry of the mesh's triangle list (a multiple of 3)
    int count = 0;  // number of entries (three per triangle)

    static void describe(FieldList<SubMesh>& f) {
        f.field("material", &SubMesh::material);
        f.field("start", &SubMesh::start);
        f.field("count", &SubMesh::count);
    }
};

// An indexed triangle mesh: triangle t uses vertices triangles[3t], [3t+1], [3t+2].
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<SubMesh> subMeshes;

    static void describe(FieldList<TriangleMesh>& f) {
        f.field("vertices", &TriangleMesh::vertices);
        f.field("triangles", &TriangleMesh::triangles);
        f.field("subMeshes", &TriangleMesh::subMeshes);
    }

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The entries of sub-mesh i's range (empty when i or its range is out of bounds).
    std::span<const int> subMeshTriangles(int i) const;
    // The first sub-mesh whose range holds a triangle with the same three vertex indices, in
    // the same order, as triangle t; -1 when none does or t is out of range.
    int subMeshOfTriangle(int t) const;
    // Appends a sub-mesh of the given triangles (vertex indices) under one material.
    void addSubMesh(std::string material, const std::vector<int>& indices);
    // Indices that point outside the vertices, ranges outside the list: a mesh unsafe to build.
    bool valid() const;
};

}  // namespace engine
