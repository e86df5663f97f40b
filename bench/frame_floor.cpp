/*
 * Draws one frame of a moveable with plain OpenGL, to be set beside the device's picture. The
 * constructor moves each mesh's polygons into world space on the CPU, groups them as triangles by
 * texture page, and uploads the pages and one static vertex buffer. Begin saves GL state and sets
 * matrices, render states and vertex arrays. DrawFrame clears, draws each page's run and reads the
 * picture back, and End restores the saved state, so calls go Begin, then any number of DrawFrame,
 * then End.
 */
#include "frame_floor.h"

#include <map>

#include "render/polygon_flags.h"
#include "render/vertex_formats.h"

namespace {

// Multiplies a row vector by a Direct3D-style matrix, whose translation sits in row 3.
TexVertex Transformed(const TexVertex& vertex, const D3DXMATRIX& world) {
    const auto& m = world.m;
    TexVertex out = vertex;
    out.x = vertex.x * m[0][0] + vertex.y * m[1][0] + vertex.z * m[2][0] + m[3][0];
    out.y = vertex.x * m[0][1] + vertex.y * m[1][1] + vertex.z * m[2][1] + m[3][1];
    out.z = vertex.x * m[0][2] + vertex.y * m[1][2] + vertex.z * m[2][2] + m[3][2];
    return out;
}

// Where a device texture's pixels lie in the level record; -1 when it is
// not one of the level's pages.
int PageOf(IDirect3DTexture8* texture, const trTextura& pages) {
    // Compares device texture pointers against the page set at its own bit depth; a null texture
    // matches no page.
    for (int32_t page = 0; texture != nullptr && page < pages.GetPageCount(); ++page) {
        if (texture == (pages.Is32Bit() ? pages.GetPage32(page) : pages.GetPage16(page))) return page;
    }
    return -1;
}

}  // namespace

FrameFloor::FrameFloor(const LoadedLevel& opened, const trMoveableD3D& moveable, OffscreenDevice* viewer)
    : viewer_(viewer),
      view_(viewer->Device()->GetView()),
      projection_(viewer->Device()->GetProjection()),
      pixels_(static_cast<size_t>(kBenchWidth) * kBenchHeight) {
    const Lista_Mesh* meshes = opened.scene.meshes.get();
    const trTextura& pageSet = *opened.scene.textures;
    // Triangle-list vertices per page: a quadrilateral drawn as the strip
    // 0-1-2, 1-2-3 becomes the triangles 0-1-2 and 2-1-3.
    std::map<int, std::vector<TexVertex>> byPage;
    for (int32_t i = 0; meshes != nullptr && i < moveable.GetNumMeshes(); ++i) {
        dxBufferTextura* buffer = meshes->GetBuffer(moveable.GetMeshIndices()[i]);
        if (buffer == nullptr || buffer->GetVertices() == nullptr) continue;
        const trMeshVertex offset = moveable.GetOffsets()[i];
        // Builds a world matrix on the buffer from zero rotations, a scale of 6 and the mesh's
        // offset, copies it out and resets the buffer; the vertices are moved here on the CPU, not
        // by GL.
        buffer->Translate(0, 0, 0);
        buffer->RotateY(0);
        buffer->RotateX(0);
        buffer->Scale(6);
        buffer->Translate(offset.x, offset.y, offset.z);
        const D3DXMATRIX world = buffer->GetWorldMatrix();
        buffer->ResetWorldMatrix();

        const auto* vertices = static_cast<const TexVertex*>(buffer->GetVertices());
        size_t start = 0;
        for (int32_t p = 0; p < buffer->GetFlattenedPolygonCount(); ++p) {
            const bool quad = (buffer->GetDrawFlags(p) & PF_QUAD) != 0;
            // Polygons whose texture is not a page gather under -1, which the std::map puts first.
            std::vector<TexVertex>& run = byPage[PageOf(buffer->GetPolygonTexture(p), pageSet)];
            const size_t order[6] = {0, 1, 2, 2, 1, 3};
            for (size_t k = 0; k < (quad ? 6u : 3u); ++k) run.push_back(Transformed(vertices[start + order[k]], world));
            // Flattened vertices lie back to back, four per quad and three per triangle.
            start += quad ? 4 : 3;
            ++polygonCount_;
        }
    }

    viewer_->Target()->MakeCurrent();
    std::vector<TexVertex> all;
    const trLevel& level = opened.level;
    for (const auto& [page, vertices] : byPage) {
        PageRun run;
        run.first = static_cast<GLint>(all.size());
        run.count = static_cast<GLsizei>(vertices.size());
        all.insert(all.end(), vertices.begin(), vertices.end());
        // Only real pages get a texture: a 256x256 image read at page * page-size bytes into the
        // level's 16- or 32-bit data.
        if (page >= 0) {
            glGenTextures(1, &run.texture);
            textures_.push_back(run.texture);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            if (pageSet.Is32Bit()) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             level.tex32Data.data() + static_cast<size_t>(page) * trTextura::kPage32Bytes);
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB5, 256, 256, 0, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
                             level.tex16Data.data() + static_cast<size_t>(page) * trTextura::kPage16Bytes);
            }
            // With a single level, the texture is complete without mipmaps.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        pages_.push_back(run);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(TexVertex)), all.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

FrameFloor::~FrameFloor() {
    // Without a current context, the GL names are left alone rather than deleted in some other
    // context.
    if (!viewer_->Target()->MakeCurrent()) return;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

void FrameFloor::Begin() {
    viewer_->Target()->MakeCurrent();
    // Everything Begin changes, matrices included, is pushed so that End can pop it back.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Direct3D's row-major, row-vector matrices share their memory layout with OpenGL's
    // column-major, column-vector ones, so they load unchanged.
    glLoadMatrixf(&projection_.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(&view_.m[0][0]);

    // The states the device's per-polygon settings come to for this mesh set.
    glViewport(0, 0, kBenchWidth, kBenchHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4ub(255, 255, 255, 255);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // With the buffer bound, the pointers are byte offsets into it: position at 0, texture
    // coordinates at u.
    glVertexPointer(3, GL_FLOAT, sizeof(TexVertex), nullptr);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexVertex), reinterpret_cast<const void*>(offsetof(TexVertex, u)));
}

void FrameFloor::DrawFrame() {
    // The frame is cleared to white, the colour ComparePictures counts as not covered.
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const PageRun& run : pages_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // Filters are set on every bind, inside the timed frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    // The read-back is part of each measured frame; its rows come bottom-up, which is why
    // ComparePictures flips them.
    glReadPixels(0, 0, kBenchWidth, kBenchHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data());
}

void FrameFloor::End() {
    // Pops in the reverse order of Begin's pushes.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
